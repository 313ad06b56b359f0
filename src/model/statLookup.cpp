/*
 * Hands a key to the current string tables, or completes an operation itself when there are none.
 */
#include "model/statLookup.h"

#include "engine/StringTables.h"

engine::AsyncOperation<std::string> lookupStatText(std::string_view key) {
  if (engine::StringTables* tables = engine::StringTables::current()) return tables->getLocalizedString("stat", key);
  engine::AsyncOperation<std::string> op;
  op.complete(engine::StringTables::missingText("stat", key));
  return op;
}
