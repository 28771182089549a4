#pragma once

namespace quill {

// The web engine refuses to run its sandbox as root (common in containers) and ends the process
// without a word. Run as root, the sandbox is turned off for this process and the user is told so
// on standard error, before the engine starts; otherwise nothing changes. True when it was turned
// off here.
bool TurnOffWebSandboxForRoot(const char* program);

} // namespace quill
