/*
 * Passes a timer's timeouts to a callback for as long as the tick is switched on.
 */
#include "Takt.h"

#include "Plattform.h"

#include <utility>

TTakt::TTakt(int millisekunden, std::function<void()> beiTakt, QObject *eltern)
    : QObject(eltern)
    , beiTakt(std::move(beiTakt))
{
    uhr.setInterval(millisekunden);
    connect(&uhr, &QTimer::timeout, this, [this] { Ticken(); });
}

void TTakt::start()
{
    laeuft = true;
    // Starting an active QTimer again would begin its interval afresh and delay the next tick.
    if (Plattform().TakteLaufenSelbst() && !uhr.isActive()) {
        uhr.start();
    }
}

void TTakt::stop()
{
    laeuft = false;
    uhr.stop();
}

void TTakt::Ticken()
{
    if (laeuft && beiTakt) {
        beiTakt();
    }
}
