/*
 * Builds, on the first call, one web engine profile with restrictive settings and hands the same
 * pointer to every caller. The application object has to exist by then, because it becomes the
 * parent that deletes the profile, and pages using the profile must be gone before that happens.
 */
#include "display/web/PreviewProfile.h"

#include <QCoreApplication>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace quill {

QWebEngineProfile* PreviewProfile() {
    // The static's initializer runs the lambda once, so the settings below are complete before a
    // caller sees the pointer; later calls skip it.
    static QWebEngineProfile* profile = [] {
        auto* p = new QWebEngineProfile(QCoreApplication::instance()); // no storage name: off the record
        p->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        p->setSpellCheckEnabled(false);
        // These are defaults for the pages of this profile; a page's own settings can override
        // them, as PreviewWebPage::showPage does with LocalContentCanAccessRemoteUrls.
        QWebEngineSettings* s = p->settings();
        for (const auto attribute : {QWebEngineSettings::JavascriptEnabled,
                                     QWebEngineSettings::JavascriptCanOpenWindows,
                                     QWebEngineSettings::JavascriptCanAccessClipboard,
                                     QWebEngineSettings::JavascriptCanPaste,
                                     QWebEngineSettings::LocalStorageEnabled,
                                     QWebEngineSettings::LocalContentCanAccessRemoteUrls,
                                     QWebEngineSettings::PluginsEnabled,
                                     QWebEngineSettings::DnsPrefetchEnabled,
                                     QWebEngineSettings::HyperlinkAuditingEnabled,
                                     QWebEngineSettings::ErrorPageEnabled,
                                     QWebEngineSettings::AutoLoadIconsForPage,
                                     QWebEngineSettings::TouchIconsEnabled,
                                     QWebEngineSettings::FullScreenSupportEnabled,
                                     QWebEngineSettings::ScreenCaptureEnabled,
                                     QWebEngineSettings::WebGLEnabled,
                                     QWebEngineSettings::PdfViewerEnabled,
                                     QWebEngineSettings::NavigateOnDropEnabled,
                                     QWebEngineSettings::AllowRunningInsecureContent,
                                     QWebEngineSettings::AllowWindowActivationFromJavaScript,
                                     QWebEngineSettings::FocusOnNavigationEnabled})
            s->setAttribute(attribute, false);
        // Set to true, unlike the list above, because this attribute is itself a restriction: it
        // keeps WebRTC from using local network interfaces.
        s->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
        s->setAttribute(QWebEngineSettings::PrintElementBackgrounds, true);
        // Links with a scheme the engine does not know are dropped here instead of being handed to
        // the desktop to open.
        s->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
        return p;
    }();
    return profile;
}

} // namespace quill
