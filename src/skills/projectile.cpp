#include "skills/projectile.h"

void projectile::setDisable() { setAvailable(); }

void projectilev2::startDisable() { setDisable(); }
