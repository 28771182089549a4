/*
 * Renders one message file to a page on disk and prints the paths of the results as JSON.
 * runRender checks the file, reads the contacts into a session, renders against them, saves them,
 * and then builds a document that is printed in one go at the end. When asked to load, it passes
 * the rendered result to loadPage, which opens the page in an offscreen web view and returns the
 * requests recorded there. An early return prints an error and no JSON.
 */
#include "app/RootSandbox.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/JsonWriter.h"
#include "contacts/ContactStore.h"
#include "display/MessageRenderer.h"
#include "display/web/PreviewWebPage.h"
#include "session/Session.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWebEngineView>

namespace quill::cli {

namespace {

// Upper bound on the wait for a page, 20 seconds; a page still loading then yields the requests
// recorded so far.
constexpr int kLoadTimeoutMs = 20000;

void writePaths(JsonWriter& out, const QStringList& paths) {
    out.beginArray();
    for (const QString& path : paths)
        out.value(path);
    out.endArray();
}

// Loads the page offscreen as the preview does and returns every request the engine made.
std::vector<PreviewRequest> loadPage(const RenderedMessage& rendered) {
    TurnOffWebSandboxForRoot("quillmere-cli");
    // Qt wants this attribute set before the application object exists, so it cannot move below
    // the QApplication.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // QApplication keeps references to argc and argv, so these locals must live as long as it
    // does. The count of 3 leaves out the closing nullptr.
    int argc = 3;
    char program[] = "quillmere-cli", platformSwitch[] = "-platform", platform[] = "offscreen";
    char* argv[] = {program, platformSwitch, platform, nullptr};
    QApplication app(argc, argv);
    std::vector<PreviewRequest> requests;
    {
        // In a view, as in the preview: a page that is never laid out does not finish loading
        // some pages (a stylesheet link together with an <object>).
        QWebEngineView view;
        PreviewWebPage page;
        view.setPage(&page);
        view.resize(800, 600);
        view.show();
        QEventLoop loop;
        QObject::connect(&page, &QWebEnginePage::loadFinished, &loop, &QEventLoop::quit);
        // With the loop as its context, the timer is dropped if the loop is destroyed first, so an
        // early finish leaves no late call to quit.
        QTimer::singleShot(kLoadTimeoutMs, &loop, &QEventLoop::quit);
        page.showPage(rendered.pagePath, RemoteContentPolicy(rendered.folder, rendered.senderTrusted));
        loop.exec();
        // Taken while the page still exists; the vector is declared outside the block so that it
        // outlives view and page.
        requests = page.requests();
    }
    return requests;
}

} // namespace

int runRender(const QString& path, bool load) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        printError(QStringLiteral("%1: cannot read the message").arg(path));
        return kExitFailure;
    }
    // Opening was just a test of readability; RenderMessage is given the path, not this handle.
    file.close();
    // The address book of the current user, as the window has it: the sender is added and kept.
    Session session;
    const ContactsLoadResult read = session.readContacts();
    if (!read.setAside.keptAsidePath.isEmpty())
        printWarning(QStringLiteral("contacts.dat could not be read and was kept as %1")
                         .arg(read.setAside.keptAsidePath));
    const RenderedMessage rendered =
        RenderMessage(QFileInfo(path).absoluteFilePath(), session.dataRoot(), session.contacts);
    if (!rendered.loaded) {
        printError(QStringLiteral("%1: cannot read the message").arg(path));
        return kExitFailure;
    }
    if (!rendered.pageWritten) {
        printError(QStringLiteral("%1: the page could not be written in %2").arg(path, rendered.folder));
        return kExitIncomplete;
    }
    // Reached once the page is written; the failure returns above skip this save.
    session.contacts.save();

    JsonWriter out;
    out.beginObject();
    out.key(u"page");
    out.value(rendered.pagePath);
    out.key(u"attachments");
    QStringList attachments;
    // Attachments that were not saved are left out: of three with one unsaved, two paths are
    // listed.
    for (const RenderedAttachment& a : rendered.attachments)
        if (a.saved)
            attachments << a.path;
    writePaths(out, attachments);
    out.key(u"inline");
    writePaths(out, rendered.inlineFiles);
    // Without load the "requests" key is absent, which differs from an empty array for a page that
    // asked for nothing.
    if (load) {
        out.key(u"requests");
        out.beginArray();
        for (const PreviewRequest& request : loadPage(rendered)) {
            out.beginObject();
            out.key(u"url");
            out.value(request.url.toString(QUrl::FullyEncoded));
            out.key(u"allowed");
            out.boolean(request.allowed);
            out.endObject();
        }
        out.endArray();
    }
    out.endObject();
    return printDocument(out.bytes(), kExitOk);
}

} // namespace quill::cli
