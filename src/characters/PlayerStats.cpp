#include "characters/PlayerStats.h"

#include "toolbox/StaticToolConstants.h"

void PlayerStats::INIT(playerInitData* pI) {
  index = 0;
  lv = 1;
  age = 6;
  gold = StaticTool::initGold;
  gold1 = StaticTool::initGold1;
  daoPoint = StaticTool::initDao;
  Merit = std::make_shared<PlayerMerit>();
  CharacterStats::INIT(pI);
}
