// The find review with the function's export, as the run over the files lends it: a target
// held from the first export to the end of the review and closed then, the file's name and
// line codes, and the screen and the cursor as the user saw them before each key.
#pragma once

#include "module/output/targets/export_target.h"
#include "module/viewer/review_export.h"
#include "module/viewer/review_match.h"
#include "tests/module/viewer/viewer_fixture.h"

#include <iterator>
#include <optional>

namespace retka::module {

inline constexpr KeyCode KEY_ALT_E = 0x1200, KEY_F8 = 0x4200, KEY_ALT_R = 0x1300, KEY_F6 = 0x4000,
                         KEY_ALT_X = 0x2D00, KEY_F9 = 0x4300;

// The keys of a string typed in.
inline std::vector<KeyCode> typed(const std::string& text) {
    std::vector<KeyCode> keys;
    for (char ch : text) keys.push_back(testing::keyOf(ch));
    return keys;
}

// Key scripts one after another.
inline std::vector<KeyCode> keysOf(std::initializer_list<std::vector<KeyCode>> parts) {
    std::vector<KeyCode> keys;
    for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}

// The EXPORT dialog's Disk File, the target drive\path accepted, the name typed.
inline std::vector<KeyCode> diskFileNamed(const std::string& name) {
    return keysOf({{testing::keyOf('d'), KEY_ENTER}, typed(name), {KEY_ENTER}});
}

class ExportViewerTest : public ViewerTest {
protected:
    explicit ExportViewerTest(uint16_t paragraphs = 4, uint8_t startupMode = 0)
        : ViewerTest(paragraphs, startupMode) {
        harness.scripted.beforeEachKey = [this] {
            snapshots.push_back(snapshot());
            const platform::Video& video = harness.machine.video;
            cursors.push_back(video.cursorHidden() ? std::nullopt : std::optional(video.cursor(0)));
        };
    }

    // The View function on FINDS.TXT (or, with `matches`, Write and Print viewing each match)
    // inside one activation; the call's result. Later calls go on with the same run.
    uint16_t reviewExporting(const std::string& bytes, const SearchRequest& request,
                             const std::vector<KeyCode>& keys, bool matches = false) {
        harness.scripted.script.assign(keys.begin(), keys.end());
        finished = false;
        return inActivation([this, bytes, request, matches] {
            ScanSetup setup = setupFor("FINDS.TXT", bytes);
            FileScan scan(frame());
            ASSERT_EQ(scan.start(setup), ScanStart::Ready);
            ExportTarget target(frame());
            ExportRecords records(target, options);
            ReviewExport exporting(frame(), target, records, dialog, request);
            ViewingHooks hooks;
            hooks.exporting = &exporting;
            hooks.path = setup.path;
            hooks.codes = plainTextLineCodes();
            hooks.drawRunScreen = [](Frame& f) { f.console.showRecord({0, 0, "RUN SCREEN"}); };
            hooks.fileManagement = fileManagement;
            Matcher matcher;
            if (matches) {
                // The run has its target and header before the first file.
                frame().state.output_mode = MODE_EXPORT;
                exporting.viewEachMatch = true;
                ASSERT_TRUE(target.ready(dialog, TARGET_DISK_FILE).done);
                records.startFile();
                result = exportFinds(frame(), scan, matcher, request, hooks);
                records.finish();
            } else {
                result = reviewFile(frame(), scan, matcher, request, hooks);
                if (exporting.defined()) records.finish();
            }
            target.close();
            finished = true;
            harness.machine.dos.close(scan.sourceHandle());
        });
    }

    std::string read(const std::string& name) const {
        std::ifstream in(harness.driveC / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    bool exists(const std::string& name) const {
        return std::filesystem::exists(harness.driveC / name);
    }
    // Full beeps sounded so far.
    size_t beeps() const {
        size_t count = 0;
        for (const auto& tone : harness.machine.speaker.tones()) {
            count += tone.passes == FULL_BEEP_PASSES;
        }
        return count;
    }
    // The text the last call handed out through the call block.
    std::string chunk() const {
        const uint16_t count = harness.segment.word(testing::HARNESS_CALL_BLOCK + CALL_CAPACITY);
        const auto* text = &harness.segment.bytes[testing::HARNESS_CALL_BLOCK + CALL_TEXT];
        return {reinterpret_cast<const char*>(text), count};
    }

    // The text-area cells in an attribute, as (row, column).
    static std::vector<std::pair<int, int>> cellsIn(const Snapshot& shot, uint8_t attribute) {
        std::vector<std::pair<int, int>> cells;
        for (int r = 4; r <= 20; ++r) {
            for (int c = 0; c < 80; ++c) {
                if (shot.attributes[r][c] == attribute) cells.emplace_back(r, c);
            }
        }
        return cells;
    }

    ExportOptions options;
    ExportDialogMemory dialog;
    std::function<void(Frame&, uint8_t utility)> fileManagement; // behind M
    ReviewResult result;
    bool finished = false;
    std::vector<std::optional<platform::CursorState>> cursors; // before each key
};

} // namespace retka::module
