#pragma once
// HTTP in the browser on the fetch API: the page's event loop runs the transfer and the
// answer is posted to the frame loop. A timeout aborts the fetch; an answer body over the
// request's bound is cut off while it streams in. Browser build only.
namespace tamrix {

void installWebHttpClient();

}  // namespace tamrix
