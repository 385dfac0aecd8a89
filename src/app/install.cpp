/*
 * Both paths are fixed at compile time by the build's macros.
 */
#include "app/install.h"

std::filesystem::path ContentFolder() { return ZINDO_SOURCE_DIR "/content"; }

std::filesystem::path BuildFolder() { return ZINDO_BUILD_DIR; }
