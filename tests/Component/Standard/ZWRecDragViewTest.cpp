// File-drop view: whole drags of real files and folders scripted through the drag session,
// as from another program (extensions, folders, allow-all, refusal), and what the delegate
// is told.
#include "Component/Standard/ZWRecDragView.h"
#include "../../support/TempDir.h"
#include "platform/DragSession.h"
#include "platform/Pasteboard.h"
#include "platform/Window.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using platform::DragEndReason;
using platform::DragSession;
using platform::Pasteboard;
using platform::Point;
using platform::Rect;

namespace {

struct DropLog : ZWRecDragViewDelegate {
    std::vector<std::vector<std::string>> drops;
    void OnDragEnd(ZWRecDragView&, const std::vector<std::string>& files) override {
        drops.push_back(files);
    }
};

// A drop view at (20, 30) in a window at (100, 100), with real files and a folder beside it.
struct ZWRecDragViewTest : ::testing::Test {
    platform::testing::ManualClock clock;
    std::shared_ptr<platform::Window> window =
        std::make_shared<platform::Window>(Rect{100, 100, 400, 300});
    std::shared_ptr<ZWRecDragView> view =
        platform::View::create<ZWRecDragView>(Rect{20, 30, 200, 150});
    std::shared_ptr<DropLog> log = std::make_shared<DropLog>();
    zwtest::TempDir dir;

    void SetUp() override {
        window->contentView()->addSubview(view);
        view->setImgDelegate(log);
        view->setSuperFileTypes({"JPG", "png"});
        window->makeKeyAndOrderFront();
        std::filesystem::create_directory(dir.path() / "folder");
        std::filesystem::create_directory(dir.path() / "pictures.png");
    }
    void TearDown() override {
        if (auto* s = DragSession::current()) s->cancel();
    }
    // The names given relative to the test folder ("/" keeps an absolute path as it is);
    // files not made yet are written.
    std::vector<std::string> paths(const std::vector<std::string>& names) const {
        std::vector<std::string> out;
        for (const auto& n : names) {
            std::string p = n.front() == '/' ? n : dir / n;
            if (n.front() != '/' && !std::filesystem::exists(p)) dir.write(n, "x");
            out.push_back(p);
        }
        return out;
    }
    Point screenInView() const {
        return window->convertPointToScreen(view->convertPointToView({100, 75}, nullptr));
    }
    // A drag of those paths from another program, moved over the view twice and let go;
    // answers the operation the view gave and how the drag ended.
    struct Outcome {
        uint64_t operation;
        DragEndReason end;
        bool dragingWhileOver;
    };
    Outcome dropFiles(const std::vector<std::string>& files) {
        auto pasteboard = Pasteboard::withUniqueName();
        pasteboard->setFileNames(files);
        auto session = DragSession::beginFromOutside(pasteboard, {0, 0});
        EXPECT_NE(session, nullptr);
        if (!session) return {0, DragEndReason::Running, false};
        session->moveTo(screenInView());
        session->moveTo(screenInView() + Point(3, 2));
        Outcome o{session->currentOperation(), DragEndReason::Running, view->isDraging()};
        session->drop(session->pointerLocation());
        o.end = session->endReason();
        return o;
    }
};

TEST_F(ZWRecDragViewTest, ExtensionsAndFoldersDecideTheWholeDrop) {
    struct Case {
        const char* name;
        std::vector<std::string> files;
        bool allowDir;
        bool accepted;
    } cases[] = {
        {"extensions in any case", {"photo.jpg", "shot.PNG"}, false, true},
        {"one text file refuses all", {"photo.jpg", "shot.PNG", "notes.txt"}, false, false},
        {"the last extension counts", {"holiday.txt.png"}, false, true},
        {"not the one before it", {"holiday.png.txt"}, false, false},
        {"a dot file has no extension", {".png"}, false, false},
        {"no extension", {"png"}, false, false},
        {"a trailing dot", {"photo."}, false, false},
        {"a name that is not UTF-8", {"caf\xe9.Png"}, false, true},
        {"a file gone meanwhile, judged by its name", {"/nowhere/gone.png"}, false, true},
        {"a folder, not allowed", {"folder"}, false, false},
        {"a folder named like a picture", {"pictures.png"}, false, false},
        {"a folder, allowed", {"folder", "shot.png"}, true, true},
        {"folders allowed, files still checked", {"folder", "notes.txt"}, true, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        log->drops.clear();
        view->setIsAllowDir(k.allowDir);
        const auto files = paths(k.files);
        const Outcome o = dropFiles(files);
        if (k.accepted) {
            EXPECT_EQ(o.operation, platform::kDragOperationCopy);
            EXPECT_TRUE(o.dragingWhileOver);
            EXPECT_EQ(o.end, DragEndReason::Dropped);
            EXPECT_EQ(log->drops, std::vector<std::vector<std::string>>{files});
        } else {
            EXPECT_EQ(o.operation, platform::kDragOperationNone);
            EXPECT_FALSE(o.dragingWhileOver);
            EXPECT_EQ(o.end, DragEndReason::Refused);
            EXPECT_TRUE(log->drops.empty());
        }
        EXPECT_FALSE(view->isDraging());
    }
}

TEST_F(ZWRecDragViewTest, AllowAllTakesEveryFileNameDragAndRefusalTakesNone) {
    const auto mixed = paths({"notes.txt", "folder", "shot.png"});
    view->setSuperFileTypes({});
    EXPECT_EQ(dropFiles(mixed).end, DragEndReason::Refused);

    view->setIsAllowAll(true);
    Outcome o = dropFiles(mixed);
    EXPECT_EQ(o.operation, platform::kDragOperationCopy);
    EXPECT_EQ(o.end, DragEndReason::Dropped);
    EXPECT_EQ(log->drops, std::vector<std::vector<std::string>>{mixed});

    // Drops switched off: no indication, nothing dropped, even with allow-all.
    log->drops.clear();
    view->setIsAllowRecDrag(false);
    o = dropFiles(mixed);
    EXPECT_EQ(o.operation, platform::kDragOperationNone);
    EXPECT_FALSE(o.dragingWhileOver);
    EXPECT_EQ(o.end, DragEndReason::Refused);
    EXPECT_TRUE(log->drops.empty());

    // And back on, the next drag is taken.
    view->setIsAllowRecDrag(true);
    EXPECT_EQ(dropFiles(mixed).end, DragEndReason::Dropped);
    EXPECT_EQ(log->drops.size(), 1u);
}

TEST_F(ZWRecDragViewTest, LeavingEndsTheDragStateAndOtherDataIsNotOffered) {
    auto pasteboard = Pasteboard::withUniqueName();
    pasteboard->setFileNames(paths({"shot.png"}));
    auto session = DragSession::beginFromOutside(pasteboard, {0, 0});
    ASSERT_NE(session, nullptr);
    session->moveTo(screenInView());
    EXPECT_TRUE(view->isDraging());
    EXPECT_EQ(session->destinationView(), view.get());
    session->moveTo(window->convertPointToScreen({380, 280})); // beside the view
    EXPECT_FALSE(view->isDraging());
    session->drop(session->pointerLocation());
    EXPECT_TRUE(log->drops.empty());

    // Text alone never reaches the view: it registered for file names only.
    auto text = Pasteboard::withUniqueName();
    text->setString("photo.png");
    auto textDrag = DragSession::beginFromOutside(text, {0, 0});
    ASSERT_NE(textDrag, nullptr);
    textDrag->moveTo(screenInView());
    EXPECT_EQ(textDrag->destinationView(), nullptr);
    textDrag->drop(textDrag->pointerLocation());
    EXPECT_TRUE(log->drops.empty());
}

// A file-name list that names no local file (only remote addresses) leaves nothing to hand
// on: it is refused rather than reported as an empty drop.
TEST_F(ZWRecDragViewTest, RemoteAddressesOnlyAreNotADrop) {
    auto pasteboard = Pasteboard::withUniqueName();
    pasteboard->setString(platform::PasteboardType::FileNames, "https://example.org/a.png\r\n");
    auto session = DragSession::beginFromOutside(pasteboard, {0, 0});
    ASSERT_NE(session, nullptr);
    session->moveTo(screenInView());
    EXPECT_EQ(session->currentOperation(), platform::kDragOperationNone);
    session->drop(session->pointerLocation());
    EXPECT_EQ(session->endReason(), DragEndReason::Refused);
    EXPECT_TRUE(log->drops.empty());
}

// A delegate that removes the view when told of the drop: the view lives to the end of
// the call.
TEST_F(ZWRecDragViewTest, DelegateMayRemoveTheViewOnTheDrop) {
    struct Remover : ZWRecDragViewDelegate {
        std::shared_ptr<ZWRecDragView>* holder = nullptr;
        int calls = 0;
        void OnDragEnd(ZWRecDragView& v, const std::vector<std::string>&) override {
            ++calls;
            v.removeFromSuperview();
            holder->reset();
        }
    };
    auto remover = std::make_shared<Remover>();
    remover->holder = &view;
    view->setImgDelegate(remover);
    EXPECT_EQ(dropFiles(paths({"shot.png"})).end, DragEndReason::Dropped);
    EXPECT_EQ(remover->calls, 1);
    EXPECT_EQ(view, nullptr);
}

} // namespace
