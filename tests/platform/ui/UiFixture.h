/*
 * Gives UI tests a small scene, a frame loop and a way to read back what the pointer did. A test
 * places elements, attaches recorders, queues touches and calls Frame(); the handlers then append
 * to one journal, which Events() turns into strings such as "area.down". Screen size and pointer
 * queue are static, so SetUp and TearDown put them into a known state around each test.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "scene/Screen.h"
#include "ui/Canvas.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "ui/PointerEventData.h"
#include "ui/PointerHandlers.h"
#include "ui/PointerQueue.h"
#include "ui/RectTransform.h"

// Writes every pointer event it gets, with the pointer's data, into a shared journal.
struct PointerRecorder : Component,
                         IPointerDownHandler,
                         IPointerUpHandler,
                         IPointerClickHandler,
                         IBeginDragHandler,
                         IDragHandler,
                         IEndDragHandler {
    struct Entry {
        std::string what;
        std::string who;
        // Held by value, so an entry keeps the pointer's state as it was at that event even if the
        // original changes later.
        PointerEventData data;
    };
    // Not owned. Recorders on several elements can share it, which puts their events into one
    // common order.
    std::vector<Entry>* journal = nullptr;

    explicit PointerRecorder(std::vector<Entry>* j) : journal(j) {}
    void Note(const char* what, const PointerEventData& d) {
        journal->push_back({what, sceneObject().name, d});
    }
    void OnPointerDown(PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(PointerEventData& d) override { Note("click", d); }
    void OnBeginDrag(PointerEventData& d) override { Note("begin", d); }
    void OnDrag(PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(PointerEventData& d) override { Note("end", d); }
};

// A screen of 800 x 600 with one canvas; elements are placed by their bottom-left corner.
class UiFixture : public ::testing::Test {
protected:
    // A derived fixture that overrides this must call it first, since Element() needs the canvas.
    void SetUp() override {
        Log::SetQuiet(true);
        // Drops touches that an earlier test queued but never stepped.
        PointerQueue::Clear();
        Screen::width = 800;
        Screen::height = 600;
        canvasObject = &scene.CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
    }
    void TearDown() override {
        Screen::width = 1280;
        Screen::height = 720;
    }

    // An image whose bottom-left corner is at `pos` in its parent (canvas units from the
    // parent's bottom-left corner).
    SceneObject& Element(const std::string& name, Vec2 pos, Vec2 size, SceneObject* parent = nullptr) {
        // Without a parent the element goes straight onto the canvas.
        SceneObject& o = parent ? parent->CreateChild(name) : canvasObject->CreateChild(name);
        o.AddComponent<Image>();
        // Used without a null check: the RectTransform has to be there once the Image has been
        // added.
        auto& rt = *o.GetComponent<RectTransform>();
        // With both anchors on the parent's corner and the pivot on its own, the size delta is the
        // plain size and the position is the corner's offset. Position {500, 0} with size {300,
        // 600} covers x 500 to 800.
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(pos);
        return o;
    }

    PointerRecorder& Record(SceneObject& o) { return o.AddComponent<PointerRecorder>(&journal); }

    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& e : journal)
            out.push_back(e.who + "." + e.what);
        return out;
    }

    void Frame() { loop.Step(scene, 1.0f / 60.0f); }
    EventSystem& events() { return EventSystem::Of(scene); }
    // A miss becomes a string too, so tests can compare it like a name.
    std::string TopAt(Vec2 p) {
        SceneObject* o = events().RaycastTop(p);
        return o ? o->name : "";
    }

    Scene scene;
    FrameLoop loop;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    std::vector<PointerRecorder::Entry> journal;
};
