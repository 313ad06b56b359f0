/*
 * Looks texts up and joins several pending lookups into one that completes when the last of them
 * does.
 */
#include "model/textLookup.h"

engine::AsyncOperation<std::string> lookupText(std::string_view table, std::string_view key,
                                               const engine::TextArguments* arguments) {
  if (engine::StringTables* tables = engine::StringTables::current())
    return tables->getLocalizedString(table, key, arguments);
  engine::AsyncOperation<std::string> op;
  const std::string pattern = engine::StringTables::missingText(table, key);
  // Arguments are filled into the missing-entry text too.
  op.complete(arguments ? engine::StringTables::fillPlaceholders(pattern, *arguments) : pattern);
  return op;
}

engine::AsyncOperation<std::vector<std::string>> whenAllTexts(std::vector<engine::AsyncOperation<std::string>> texts) {
  engine::AsyncOperation<std::vector<std::string>> all;
  struct Gather {
    std::vector<std::string> results;
    size_t left = 0;
  };
  // Shared by the handlers, so it outlives this call.
  auto gather = std::make_shared<Gather>();
  gather->results.resize(texts.size());
  gather->left = texts.size();
  // With no texts no handler would ever run, so the result completes here.
  if (texts.empty()) {
    all.complete({});
    return all;
  }
  for (size_t n = 0; n < texts.size(); ++n) {
    texts[n].onCompleted([gather, all, n](const engine::AsyncOperation<std::string>& done) {
      // Stored by position: if text 1 finishes before text 0, the order still holds, and left goes
      // 2, 1, 0.
      gather->results[n] = done.result();
      if (--gather->left == 0) all.complete(std::move(gather->results));
    });
  }
  return all;
}
