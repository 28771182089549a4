/*
 * Walks a MIME tree depth first and decides for its leaves whether they serve as body, attachment
 * or related item. The recursion carries one flag down, set by a multipart/related for its
 * children other than the root part. The results hold bare pointers into the tree, so they are
 * good only while the tree lives and keeps those parts.
 */
#include "mailkit/MimeParts.h"

#include <QByteArrayView>

namespace quill::mailkit {

namespace {

// A text part that carries a file name counts as an attachment even without a disposition that
// says so.
bool isBodyText(GMimeObject* part) {
    GMimeContentType* type = g_mime_object_get_content_type(part);
    const bool plainOrHtml = type && (g_mime_content_type_is_type(type, "text", "plain") ||
                                      g_mime_content_type_is_type(type, "text", "html"));
    GMimeContentDisposition* disposition = g_mime_object_get_content_disposition(part);
    return plainOrHtml && !(disposition && g_mime_content_disposition_is_attachment(disposition)) &&
           !hasText(g_mime_object_get_content_disposition_parameter(part, "filename")) &&
           !hasText(g_mime_object_get_content_type_parameter(part, "name"));
}

// The flag matters for leaves only: a nested multipart ignores it and sets it afresh for its own
// children.
void sortInto(GMimeObject* object, bool relatedItem, MimeParts& parts) {
    if (GMIME_IS_MULTIPART(object)) {
        GMimeMultipart* multipart = GMIME_MULTIPART(object);
        GMimeObject* root = isMultipartRelated(object) ? relatedRoot(multipart) : nullptr;
        for (int i = 0; i < g_mime_multipart_get_count(multipart); ++i) {
            GMimeObject* child = g_mime_multipart_get_part(multipart, i);
            sortInto(child, root && child != root, parts);
        }
        return;
    }
    // Without a Content-ID the HTML cannot refer to the part, so it is sorted like any other leaf.
    if (relatedItem && hasText(g_mime_object_get_content_id(object))) {
        parts.related.push_back(object);
    } else if (!isBodyText(object)) {
        parts.attachments.push_back(object);
    } else if (g_mime_content_type_is_type(g_mime_object_get_content_type(object), "text", "html")) {
        // The first HTML part replaces a plain text body found before it; later body texts enter
        // no list.
        if (!parts.htmlBody)
            parts.body = object;
        parts.htmlBody = true;
    } else if (!parts.body) {
        parts.body = object;
    }
}

} // namespace

MimeParts sortParts(GMimeObject* root) {
    MimeParts parts;
    if (root)
        sortInto(root, false, parts);
    return parts;
}

bool isMultipartRelated(GMimeObject* object) {
    GMimeContentType* type = g_mime_object_get_content_type(object);
    return type && g_mime_content_type_is_type(type, "multipart", "related");
}

GMimeObject* relatedRoot(GMimeMultipart* related) {
    if (g_mime_multipart_get_count(related) == 0)
        return nullptr;
    QByteArrayView start(g_mime_object_get_content_type_parameter(GMIME_OBJECT(related), "start"));
    // Content-IDs are compared bare: "<a@b>" becomes "a@b".
    if (start.startsWith('<') && start.endsWith('>'))
        start = start.sliced(1, start.size() - 2);
    for (int i = 0; !start.isEmpty() && i < g_mime_multipart_get_count(related); ++i) {
        GMimeObject* part = g_mime_multipart_get_part(related, i);
        if (start == QByteArrayView(g_mime_object_get_content_id(part)))
            return part;
    }
    return g_mime_multipart_get_part(related, 0);
}

GMimeMultipart* parentOf(GMimeObject* root, GMimeObject* part, int* index) {
    if (!GMIME_IS_MULTIPART(root))
        return nullptr;
    GMimeMultipart* multipart = GMIME_MULTIPART(root);
    for (int i = 0; i < g_mime_multipart_get_count(multipart); ++i) {
        GMimeObject* child = g_mime_multipart_get_part(multipart, i);
        // The index is written only on a match, so callers must check the result before using it.
        if (child == part) {
            *index = i;
            return multipart;
        }
        if (GMimeMultipart* parent = parentOf(child, part, index))
            return parent;
    }
    return nullptr;
}

} // namespace quill::mailkit
