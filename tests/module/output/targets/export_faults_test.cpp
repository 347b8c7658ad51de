// Nothing is lost when the target disk fails during an export. A fault is planted at every
// write of a whole "Write all finds to disk file" run in turn (a write that fails; a disk that
// fills), its prompt is answered by stopping, and afterwards the target is complete, or gone
// when the run created it, or holds its earlier bytes and the start of the new text when the
// run appended to it; the searched files are never changed. The run goes as the module runs
// it: the export target, the header, each source file scanned with every find a record, the
// end of the text, the target closed.
#include "module/output/export_records.h"
#include "module/output/output_line_codes.h"
#include "module/output/targets/export_target.h"
#include "module/search/matcher.h"
#include "module/search/record_question.h"
#include "tests/module/output/output_fixture.h"
#include "tests/module/output/targets/target_fixture.h"

#include <filesystem>
#include <optional>

namespace retka::module {
namespace {

namespace fs = std::filesystem;

const char* const TARGET = "FOUND.QVD";

// Enough finds for an export text of many blocks.
std::string manyFinds() {
    std::string text;
    for (int line = 1; line <= 400; ++line) {
        text += "line " + std::to_string(line) + " of the first file";
        text += line % 2 == 0 ? " with a cat\r\n" : "\r\n";
    }
    return text;
}

struct SourceFile {
    std::string name; // in C:\DOCS
    std::string text;
};
const SourceFile SOURCES[] = {
    {"ONE.TXT", manyFinds()},
    {"TWO.TXT", "nothing to find\r\n"},
    {"THREE.TXT", "cat one\r\ncat two\r\nlast line\r\n"},
};

// Every find of the file becomes a record; a record the target gave up on ends the run.
class RecordEachFind final : public FindSink {
public:
    RecordEachFind(ExportRecords& records, FileScan& scan, LineCodes codes, std::string path)
        : records_(records), scan_(scan), codes_(codes), path_(std::move(path)) {}

    FindAnswer find(const Find& find) override {
        const Outcome written = records_.writeFind(scan_, codes_, path_, find);
        if (written.done) return FindAnswer::Continue;
        if (written.reason == REASON_SKIP) return FindAnswer::NextFile;
        stopped = true;
        return FindAnswer::Stop;
    }

    bool stopped = false;

private:
    ExportRecords& records_;
    FileScan& scan_;
    LineCodes codes_;
    std::string path_;
};

// One source file as the run reads it: opened, scanned by its profile, closed.
Outcome exportFile(Frame& frame, ExportRecords& records, const SearchRequest& request,
                   const std::string& path) {
    platform::Dos& dos = frame.dos();
    ScanSetup setup;
    setup.path = path;
    if (dos.open(path, platform::OPEN_READ, setup.handle) != platform::DOS_OK) {
        ADD_FAILURE() << path << " does not open";
        return OUTCOME_STOP;
    }
    dos.seek(setup.handle, 0, platform::SEEK_FROM_END, setup.size);
    setup.reading = {&frame.profile, CharacterType::Ascii8};
    bool stopped = false;
    uint16_t handle = setup.handle;
    {
        FileScan scan(frame);
        if (scan.start(setup) == ScanStart::Ready) {
            records.startFile();
            RecordEachFind sink(records, scan,
                                lineCodesForOutput(path, setup.reading, false, scan.conventions()),
                                path);
            RecordQuestion question(frame.console);
            Matcher matcher;
            if (matcher.searchFile(request, scan, sink, &question) == ScanOutcome::EndOfFile) {
                scan.endOfFile();
            }
            stopped = sink.stopped;
        } else {
            ADD_FAILURE() << path << " does not start";
        }
        handle = scan.sourceHandle();
        scan.finish();
    }
    dos.close(handle);
    return stopped ? OUTCOME_STOP : OUTCOME_DONE;
}

ExportOptions linesAround(const char* digits) {
    ExportOptions options;
    useLineCount(options, digits);
    return options;
}
ExportOptions indexOnly() {
    ExportOptions options;
    useIndexOnly(options);
    return options;
}

struct Fault {
    const char* what;
    const char* message;         // at row 10, column 10 of the prompt
    std::vector<KeyCode> answer; // the prompts offer an export only Esc
    void (*plant)(platform::Dos& dos, size_t at);
};

void failWrite(platform::Dos& dos, size_t call) {
    dos.setFileFaults(std::string("C:\\") + TARGET, {.failWriteAfter = static_cast<int>(call)});
}
void fillDisk(platform::Dos& dos, size_t freeBytes) {
    platform::DiskFaults faults;
    faults.freeBytesLimit = freeBytes;
    dos.setDiskFaults('C', faults);
}

// At the write call of that number, and every later one.
const Fault WRITE_FAILS = {"a write that fails at call",
                           "Unable to write target file.  Check disk.",
                           {KEY_CTRL_X, KEY_ESC},
                           failWrite};
// With that many bytes free.
const Fault DISK_FILLS = {"a disk that fills after bytes",
                          "Target file not written.  Possible full disk.",
                          {KEY_ENTER, KEY_CTRL_X, KEY_ESC},
                          fillDisk};

struct Target {
    const char* what;
    std::optional<std::string> earlier; // none: the run creates the file
    std::string kept;                   // the earlier bytes that stay before the new text
};
// clang-format off
const Target TARGETS[] = {
    {"a new file",                         std::nullopt,                    ""},
    {"appended over its end-of-file mark", std::string("EARLIER\r\n\x1A"), "EARLIER\r\n"},
    {"appended after its last byte",       std::string("EARLIER\r\n"),     "EARLIER\r\n"},
    {"an empty file appended to",          std::string(),                   ""},
};
// clang-format on

// What one run left behind.
struct RunResult {
    Outcome outcome = OUTCOME_STOP;
    bool faultReached = false;
    std::optional<std::string> target; // the file's bytes; none when it is not there
    uint32_t bytesWritten = 0;
};

class ExportFaultTest : public TargetTest {
protected:
    ExportFaultTest() {
        fs::create_directory(harness.driveC / "DOCS");
        for (const SourceFile& source : SOURCES) {
            write("DOCS/" + source.name, source.text);
            sourceTimes.push_back(fs::last_write_time(harness.driveC / "DOCS" / source.name));
        }
        frame().sourcePath = "C:\\DOCS\\";
        SearchEntry entry;
        entry.setField(0, "cat");
        request = compileSearchRequest(entry);
    }

    // The whole run into C:\FOUND.QVD, the fault planted once the target is open; the fault's
    // answer is typed only if its prompt comes.
    RunResult exportRun(const ExportOptions& options, const Target& target,
                        std::optional<size_t> faultAt, const Fault& fault) {
        fs::remove(harness.driveC / TARGET);
        if (target.earlier) write(TARGET, *target.earlier);
        std::vector<KeyCode> keys = sequence({{KEY_ENTER}, typing("found", {KEY_ENTER})});
        if (target.earlier) keys.push_back(KEY_CTRL_A);
        const size_t dialogKeys = keys.size();
        keys.insert(keys.end(), fault.answer.begin(), fault.answer.end());

        RunResult result;
        runReading(keys, [&] {
            ExportDialogMemory memory;
            ExportTarget exportTarget(frame());
            if (!exportTarget.ready(memory, TARGET_DISK_FILE).done) {
                ADD_FAILURE() << "the target did not open";
                return;
            }
            if (faultAt) fault.plant(harness.machine.dos, *faultAt);
            ExportRecords records(exportTarget, options);
            Outcome outcome = records.writeHeader(request);
            for (const SourceFile& source : SOURCES) {
                if (!outcome.done) break;
                outcome = exportFile(frame(), records, request, "C:\\DOCS\\" + source.name);
            }
            if (outcome.done) outcome = records.finish();
            exportTarget.close();
            result.outcome = outcome;
            result.bytesWritten = exportTarget.bytesWritten();
            EXPECT_EQ(frame().state.export_target, TARGET_NONE);
            EXPECT_EQ(frame().state.output_handle, HANDLE_NONE);
        });
        harness.machine.dos.clearFaults();

        const size_t unread = harness.scripted.script.size();
        result.faultReached = unread == 0;
        if (result.faultReached) {
            // Every answer but Esc is ignored: the prompt stays until Esc.
            EXPECT_EQ(shots.size(), dialogKeys + fault.answer.size());
            for (size_t shot = dialogKeys; shot < shots.size(); ++shot) {
                EXPECT_TRUE(shots[shot].shows(10, 10, fault.message, INTERIOR)) << "key " << shot;
            }
            EXPECT_EQ(result.outcome, OUTCOME_STOP);
        } else {
            EXPECT_EQ(unread, fault.answer.size()) << "the prompt was left before Esc";
            EXPECT_EQ(result.outcome, OUTCOME_DONE);
        }
        if (exists(TARGET)) result.target = read(TARGET);
        expectRegionsGivenBack();
        expectSourcesUnchanged();
        return result;
    }

    void expectSourcesUnchanged() {
        for (size_t i = 0; i < std::size(SOURCES); ++i) {
            const std::string name = "DOCS/" + SOURCES[i].name;
            EXPECT_EQ(read(name), SOURCES[i].text) << name;
            EXPECT_EQ(fs::last_write_time(harness.driveC / name), sourceTimes[i]) << name;
        }
    }

    // A run without a fault: the export text, checked for what it must hold.
    std::string completeText(const ExportOptions& options) {
        const RunResult clean = exportRun(options, TARGETS[0], std::nullopt, WRITE_FAILS);
        EXPECT_EQ(clean.outcome, OUTCOME_DONE);
        EXPECT_TRUE(clean.target.has_value());
        const std::string text = clean.target.value_or("");
        EXPECT_EQ(clean.bytesWritten, text.size());
        EXPECT_EQ(text.rfind("EXPORT File for the Following Search Text\r\n \r\n   cat\r\n"
                             "|-------------------\r\n",
                             0),
                  0u);
        for (const char* line :
             {"FILE: C:\\DOCS\\ONE.TXT\r\n", "LINE:    400\r\n", "FILE: C:\\DOCS\\THREE.TXT\r\n"}) {
            EXPECT_NE(text.find(line), std::string::npos) << line;
        }
        EXPECT_EQ(text.find("TWO.TXT"), std::string::npos) << "a file without finds";
        return text;
    }

    // A run the fault met. A file the run created is gone; an appended one holds its earlier
    // bytes and then the start of the export text (the end-of-file mark stays only when
    // nothing was written over it).
    static void expectNothingLost(const Target& target, const RunResult& run,
                                  const std::string& complete, std::string& written) {
        if (!target.earlier) {
            EXPECT_FALSE(run.target.has_value()) << "the file the run created is deleted";
            EXPECT_EQ(run.bytesWritten, 0u) << "nothing is left to browse";
            written.clear();
            return;
        }
        ASSERT_TRUE(run.target.has_value()) << "an appended file is kept";
        const std::string& bytes = *run.target;
        ASSERT_EQ(bytes.compare(0, target.kept.size(), target.kept), 0)
            << "the earlier bytes: " << visible(bytes.substr(0, 40));
        written = bytes.substr(target.kept.size());
        if (written == "\x1A" && *target.earlier == bytes) written.clear();
        EXPECT_EQ(complete.compare(0, written.size(), written), 0)
            << "the new bytes begin the export text, none lost or repeated";
        EXPECT_LE(run.bytesWritten, bytes.size());
        EXPECT_GE(run.bytesWritten, target.kept.size());
    }

    void expectComplete(const Target& target, const RunResult& run, const std::string& complete) {
        ASSERT_TRUE(run.target.has_value());
        EXPECT_TRUE(*run.target == target.kept + complete) << "the complete text after the earlier";
        EXPECT_EQ(run.bytesWritten, target.kept.size() + complete.size());
    }

    SearchRequest request;
    std::vector<fs::file_time_type> sourceTimes;
};

TEST_F(ExportFaultTest, AFaultAtAnyWriteLosesNothing) {
    struct Range {
        const char* what;
        ExportOptions options;
        size_t writes; // at least, in a run without a fault
    };
    const Range ranges[] = {{"two lines around each find", linesAround("2"), 10},
                            {"index of finds only", indexOnly(), 1}};
    for (const Range& range : ranges) {
        SCOPED_TRACE(range.what);
        const std::string complete = completeText(range.options);
        for (const Target& target : TARGETS) {
            SCOPED_TRACE(target.what);
            // Each write call in turn, until a run ends before the call the fault waits for;
            // each one adds its bytes.
            size_t call = 0;
            std::string before;
            for (;; ++call) {
                SCOPED_TRACE(::testing::Message() << WRITE_FAILS.what << " " << call);
                const RunResult run = exportRun(range.options, target, call, WRITE_FAILS);
                if (!run.faultReached) {
                    expectComplete(target, run, complete);
                    break;
                }
                std::string written;
                expectNothingLost(target, run, complete, written);
                if (target.earlier && call > 0) {
                    EXPECT_GT(written.size(), before.size()) << "each write adds its bytes";
                }
                before = written;
                ASSERT_LT(call, complete.size()) << "the fault is met at every call";
            }
            EXPECT_GE(call, range.writes) << "the run's writes";

            // The disk full at a byte of each block: blocks are at least 4 KiB, and the last
            // byte lies in the last one. An appended file keeps the records that fitted whole.
            std::vector<size_t> freeBytes;
            for (size_t at = 0; at < complete.size(); at += 2000) freeBytes.push_back(at);
            freeBytes.push_back(complete.size() - 1);
            for (const size_t at : freeBytes) {
                SCOPED_TRACE(::testing::Message() << DISK_FILLS.what << " " << at);
                const RunResult run = exportRun(range.options, target, at, DISK_FILLS);
                ASSERT_TRUE(run.faultReached);
                std::string written;
                expectNothingLost(target, run, complete, written);
                if (target.earlier) {
                    EXPECT_LE(written.size(), at) << "the disk filled up";
                    EXPECT_GT(written.size() + 2 * 4096, at) << "no more than a block lost";
                    EXPECT_TRUE(written.empty() || written.ends_with("\r\n"))
                        << "no torn record at its end";
                }
            }
            SCOPED_TRACE("room for the whole text");
            expectComplete(target, exportRun(range.options, target, complete.size(), DISK_FILLS),
                           complete);
        }
    }
}

} // namespace
} // namespace retka::module
