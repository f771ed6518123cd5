#pragma once
// The announcer in the browser: each line goes into the page's live region. Browser build only.
namespace tamrix {

void installWebAnnouncer();

}  // namespace tamrix
