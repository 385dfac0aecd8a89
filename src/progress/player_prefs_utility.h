// Entries of the settings store under the game's own prefix.
#pragma once

#include <string>
#include <string_view>

namespace jp::co::vesko::physics::save::PlayerPrefsUtility {

std::string CreateKey(std::string_view name);

void SaveString(std::string_view name, std::string_view value);
std::string LoadString(std::string_view name);  // empty when absent

void SaveBool(std::string_view name, bool value);
// False when absent or empty. Throws DataError for a text that is no boolean.
bool LoadBool(std::string_view name);

}  // namespace jp::co::vesko::physics::save::PlayerPrefsUtility

namespace PlayerPrefsUtility = jp::co::vesko::physics::save::PlayerPrefsUtility;
