#pragma once

// The web view. It shows from each "load" until it is hidden, and scrolls with the wheel or a drag.
// A click on a link is reported and leaves the page as it is.
void InstallWebViewPlugin();
