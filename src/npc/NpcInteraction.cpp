#include "npc/NpcInteraction.h"

#include "engine/core/GameObject.h"
#include "engine/render/WorldText.h"
#include "npc/NpcTemplate.h"
#include "toolbox/StaticToolText.h"

void NpcInteraction::npcStartDialogInform(CharacterControllerv1& /*player*/, const std::string& content,
                                          const engine::TextArguments& dict) {
  StaticTool::setLocalOnText(
      "TASK", content, this,
      [this](const std::string& text) {
        comment = text;
        if (!gameObject().activeInHierarchy()) return;
        shown_.stop();
        shown_ = startRoutine(showLine(text), "showLine");
      },
      dict);
}

engine::Routine NpcInteraction::showLine(std::string line) {
  engine::GameObject& root = gameObject();
  engine::GameObject* bubble = root.childCount() > npcTemplate::kBubble ? root.child(npcTemplate::kBubble) : nullptr;
  engine::GameObject* holder = bubble && bubble->childCount() > 0 ? bubble->child(0) : nullptr;
  engine::WorldText* text = holder ? holder->get<engine::WorldText>() : nullptr;
  if (!text) co_return;
  text->setText(line);
  bubble->setActive(true);
  co_await engine::seconds(kInformSeconds);
  if (engine::GameObject* b = root.childCount() > npcTemplate::kBubble ? root.child(npcTemplate::kBubble) : nullptr)
    b->setActive(false);
}
