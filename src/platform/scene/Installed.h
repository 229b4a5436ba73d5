#pragma once

// Where the static accessor of a process-wide service (SceneManager, Mixer::Get, ...) finds the
// instance that its owner installed. The owner, not the order of static destructors, decides how
// long the instance lives and what is torn down before it: the program's Services owns one of
// each, and a test may install its own for a while.
template <class T>
class Installed {
public:
    static T* Get() { return current; }

    // The installed instance; where none is (a unit test that made no owner), one made on first
    // use that lives to the end of the process and is never destroyed, so that no teardown of it
    // runs while the statics are going away.
    static T& OrLasting(T* (*make)() = [] { return new T(); }) {
        if (current) return *current;
        static T* const lasting = make();
        return *lasting;
    }

    // Installs `instance` for the guard's life, then puts back what was installed before.
    class Guard {
    public:
        explicit Guard(T& instance) : previous(current) { current = &instance; }
        ~Guard() { current = previous; }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        T* previous;
    };

private:
    static inline T* current = nullptr;
};
