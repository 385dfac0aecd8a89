// Where the build left the files that the programs need.
#pragma once

#include <filesystem>

// content/: the built-in assets, and the sources of everything that is downloaded.
std::filesystem::path ContentFolder();

// Holds the programs and the built content.
std::filesystem::path BuildFolder();
