/*
 * Does the work behind Pool<T> that does not depend on T: building a copy of the stored template
 * and logging the pool's failures, so Pool.h needs neither the template registry nor the log.
 */
#include "toolbox/Pool.h"

#include "engine/core/Log.h"
#include "engine/core/Templates.h"

namespace pool_detail {

engine::GameObject* instantiateTemplate(const std::string& templatePath, engine::GameObject* parent) {
  return engine::TemplateRegistry::shared().instantiate(templatePath, parent);
}

// Only logs: addToPool itself destroys the copy afterwards and stops making more.
void reportMissingComponent(const std::string& templatePath) {
  engine::Log::error("Pool template \"" + templatePath + "\" builds no object of the pooled type");
}

void reportDoubleReturn(const std::string& templatePath, int index) {
  engine::Log::error("Object " + std::to_string(index) + " of pool \"" + templatePath +
                     "\" was returned while already in its pool; ignored");
}

void reportForeignReturn(const std::string& templatePath, int index) {
  engine::Log::error("Object " + std::to_string(index) + " returned to pool \"" + templatePath +
                     "\" does not belong to it; ignored");
}

}  // namespace pool_detail
