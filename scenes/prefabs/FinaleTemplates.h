#pragma once

#include <string>
#include <vector>

namespace engine {
class Engine;
}

/// The five level finales as engine prefabs, in path order (food health, tooth brushing, colour blocks,
/// dentist, dental beauty): what `GameEnd::prefAnimations` of every level lists.
const std::vector<std::string>& FinaleTemplateNames();

/// Registers the five finale templates (already registered ones are left as they are).
void RegisterFinaleTemplates(engine::Engine& engine);

/// The finale's title for a level key: the text table's "结束_" + key, or 太棒了！ / Great job! by the
/// current language when the table has none.
std::string FinaleTitle(const std::string& levelKey);
