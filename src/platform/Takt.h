// The periodic tick of a window's clock. On the real desktop a timer of the
// toolkit drives it; while a stand-in platform without its own ticks is in
// use, it ticks only when told to (Ticken), so that nothing a test sees
// depends on how fast the machine runs.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class TTakt final : public QObject
{
public:
    TTakt(int millisekunden, std::function<void()> beiTakt, QObject *eltern = nullptr);

    // A running tick goes on as it is.
    void start();
    void stop();
    bool isActive() const { return laeuft; }
    int interval() const { return uhr.interval(); }

    // One tick, as the timer gives it: only while it runs.
    void Ticken();

private:
    QTimer uhr;
    std::function<void()> beiTakt;
    bool laeuft = false;
};
