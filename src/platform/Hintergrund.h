// Work that must not hold up a window (asking the printing system, reading a
// whole class): it runs on a worker thread of the application's pool, and
// its answer is handed back on the thread of the object that asked.
#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QThreadPool>

#include <memory>
#include <type_traits>
#include <utility>

// Runs `arbeit(versprechen)` on a worker thread and returns its future. The
// job gives its result and its progress through the promise and looks at
// isCanceled() where it can stop; a job cancelled before it began does not
// run. `arbeit` holds what it needs itself (copies, shared pointers): it
// may outlive whoever asked.
template<typename T, typename Arbeit>
QFuture<T> Hintergrund(Arbeit arbeit)
{
    auto versprechen = std::make_shared<QPromise<T>>();
    QFuture<T> zukunft = versprechen->future();
    versprechen->start();
    QThreadPool::globalInstance()->start([versprechen, arbeit = std::move(arbeit)]() mutable {
        if (!versprechen->isCanceled()) {
            arbeit(*versprechen);
        }
        versprechen->finish();
    });
    return zukunft;
}

// Runs `frage()` on a worker thread and hands its answer to `fertig` on the
// thread of `empfaenger`; nothing is handed on once `empfaenger` is gone.
template<typename Frage, typename Fertig>
void ImHintergrund(QObject *empfaenger, Frage frage, Fertig fertig)
{
    using T = std::invoke_result_t<Frage &>;
    auto *waechter = new QFutureWatcher<T>(empfaenger);
    QObject::connect(waechter, &QFutureWatcherBase::finished, empfaenger,
        [waechter, fertig = std::move(fertig)]() mutable {
            waechter->deleteLater();
            if (waechter->future().resultCount() > 0) {
                fertig(waechter->future().takeResult());
            }
        });
    waechter->setFuture(
        Hintergrund<T>([frage = std::move(frage)](
                           QPromise<T> &versprechen) mutable { versprechen.addResult(frage()); }));
}
