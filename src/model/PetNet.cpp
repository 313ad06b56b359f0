/*
 * Clones a net with its catch fields, returned as Things.
 */
#include "model/PetNet.h"

std::shared_ptr<Things> PetNet::cloneObject() const { return std::make_shared<PetNet>(*this); }
