#pragma once

#include <string>

#include "engine/scene/scene_object.h"

// Writes the line above the field, the mark followed by ".12 Title", and centres it. A wide title
// is scaled to fit; a few questions have it somewhere else.
void LayOutQuestionHeader(SceneObject& text_area, int question, const std::string& text,
                          Color color);
