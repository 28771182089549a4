#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

namespace quill::test {

// Runs `act` on the next modal window of type T once it is up; the code under test meanwhile blocks
// in that window's exec(). Gives up after five seconds so that a missing window fails the test
// instead of answering a later one.
template <typename T> void whenModal(std::function<void(T*)> act) {
    auto* poll = new QTimer;
    auto polls = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, polls, act] {
        T* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!modal && ++*polls < 500)
            return;
        poll->stop();
        poll->deleteLater();
        if (modal)
            act(modal);
    });
    poll->start(10);
}

} // namespace quill::test
