#include "panels/notification.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "panels/plainNote.h"
#include "toolbox/StaticToolText.h"

void notification::registerTemplate() {
  if (engine::TemplateRegistry::shared().has(kTemplate)) return;
  engine::TemplateRegistry::shared().add(kTemplate, [](engine::GameObject* parent) -> engine::GameObject* {
    if (!parent) return nullptr;
    const plainNote::built note = plainNote::make(*parent, "note", {{"confirm", {}}});
    auto* dialog = note.root->add<notification>();
    dialog->content = engine::Handle<engine::ui::Text>(note.text);
    const engine::Handle<notification> handle(dialog);
    if (!note.buttons.empty())
      note.buttons.front()->onClick.setListener(*dialog, [handle] {
        if (notification* n = handle.get()) n->close();
      });
    return note.root;
  });
}

void notification::setInform(const std::string& key, std::function<void()> exit) {
  exit_ = std::move(exit);
  const engine::Handle<notification> self(this);
  StaticTool::setLocalOnText("UI", key, this, [self](const std::string& text) {
    if (notification* n = self.get()) n->setInformError(text);
  });
}

void notification::setInformError(const std::string& text) {
  shown_ = text;
  if (engine::ui::Text* t = content.get()) t->setText(text);
}

void notification::close() {
  if (gameObject().isDestroying()) return;
  const std::function<void()> exit = std::move(exit_);
  exit_ = nullptr;
  engine::GameObject::destroy(&gameObject());
  if (exit) exit();
}
