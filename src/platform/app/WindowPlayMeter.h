#pragma once

// What a windowed run's play costs from the moment it is made: the frames drawn per second, and the
// processor time of the whole process (the driver's threads too) per second of play.
class WindowPlayMeter {
public:
    WindowPlayMeter();

    void CountFrame() { ++count; }
    int frames() const { return count; }
    double Seconds() const;
    double CpuSeconds() const;
    double Fps() const { return count / Seconds(); }
    double CpuPerSecond() const { return CpuSeconds() / Seconds(); }

    // On a steady clock, for pacing.
    static double Now();

private:
    double startWall;
    double startCpu;
    int count = 0;
};
