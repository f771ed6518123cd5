#pragma once
// Share target for the browser: a shared picture is offered as a download named
// <base>-<n>.png (n counts up in the page). Browser build only.
namespace tamrix {

void installWebShareTarget();

}  // namespace tamrix
