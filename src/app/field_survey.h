// The field, its managers and the pooled dots outlive every question. A survey of them, taken
// before and after a question, shows what that question has left behind for the next.
#pragma once

#include <set>
#include <string>

// One line for each object and for each setting that questions change. Alike objects share a line.
std::set<std::string> SurveyField();
