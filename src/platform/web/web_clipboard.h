#pragma once
// The clipboard in the browser: the page's Clipboard API. Browser build only.
namespace tamrix {

void installWebClipboard();

}  // namespace tamrix
