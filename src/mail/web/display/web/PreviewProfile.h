#pragma once

class QWebEngineProfile;

namespace quill {

// The web engine profile every shown message is loaded in: kept in memory only (no cookies, cache
// or storage on disk), with JavaScript, plugins, local storage, DNS prefetch, hyperlink pings,
// error pages and unknown URL schemes off. Made on first use, owned by the application.
QWebEngineProfile* PreviewProfile();

} // namespace quill
