#include "model/statLookup.h"

engine::AsyncOperation<std::string> lookupStatText(std::string_view key) {
  engine::AsyncOperation<std::string> op;
  op.complete(std::string(key));
  return op;
}
