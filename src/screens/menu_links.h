// The ways out of the game that the title's menu and the options screen both offer.
#pragma once

#include <string>

// While the build is under the store's review, a page made for that opens instead.
void OpenOfficialPage(const std::string& address);

// Opens the mail composer on a message to the support address that names the user and the build.
void SendFeedbackMail();
