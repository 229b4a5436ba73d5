#pragma once

#include "app/InputDevices.h"
#include "audio/Mixer.h"
#include "device/AdNetwork.h"
#include "device/HttpClient.h"
#include "device/MainThreadQueue.h"
#include "scene/FramePolls.h"
#include "scene/Installed.h"
#include "scene/LogSinks.h"
#include "scene/SceneManager.h"
#include "ui/FontLibrary.h"

// What lives for the whole process, owned in one place and torn down in one order: the playing
// scene first, then the services its components use, each after everything that uses it. The
// program makes one in main(), before anything else; a test may make one to start from fresh.
// While it lives, the static accessors (SceneManager, Mixer::Get, FontLibrary::Get,
// MainThreadQueue::Main, HttpClient::Get, AdNetwork::Get, Input, FrameLoop::AddService,
// Log::AddSink) reach the instances it owns.
//
// Not here: the renderer lives with the GL context, whose owner (the window or the headless
// context) frees it while the context is still current. Settings that hold no resource (the data
// folder, the language and platform overrides, the advertisement fill, the address opener, the
// asset registry) and the pointer queues, plain memory that no teardown touches, stay with their
// classes.
class Services {
public:
    Services();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

private:
    template <class T>
    struct Owned {
        T instance;
        typename Installed<T>::Guard guard{instance};
    };

    // Declared in the order they are needed; destroyed the other way round.
    // Everything may log, to the very end.
    Owned<LogSinks> logSinks;
    // The advertisement network's thread posts to the main queue: it stops before the queue goes.
    Owned<MainThreadQueue> mainQueue;
    Owned<AdNetwork> adNetwork;
    // Web requests (the scene's components own them) end before libcurl does.
    Owned<HttpClient> http;
    Owned<FontLibrary::Slot> fonts;
    Owned<Mixer> mixer;
    // Closes the gamepads it opened.
    Owned<InputDevices> input;
    // A replay being recorded closes its file here.
    Owned<FramePolls> framePolls;
    // Last, so first to go: the scene's teardown still stops sounds, cancels requests, drops text.
    Owned<SceneManager> scenes;
};
