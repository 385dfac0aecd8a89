#pragma once

// Opens the mail composer on a message to the support address that names the user and the build.
void SendFeedbackMail();
