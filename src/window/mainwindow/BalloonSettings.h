#pragma once

namespace quill {

// "Setup"/"EnableBalloonTips": whether error balloons may be shown. On when the value is missing or not
// a number, otherwise exactly when it is not 0.
bool AreBalloonTipsEnabled();

} // namespace quill
