#include "platform/record/JournaledGame.h"

#include "console/LanguageChoice.h"
#include "platform/record/Journal.h"
#include "platform/record/RecordedFiles.h"
#include "platform/record/RecordingFrontend.h"
#include "platform/record/RecordingWriter.h"
#include "platform/record/Resume.h"

namespace record {

namespace {

// Fills the writer's head as a recording of the run begins: the version, the seed, the files.
void Begin(RecordingWriter& out, RecordingFiles& files, const JournaledRun& run, const std::string& version,
           uint64_t seed, const std::string& language) {
  out.Header(version, seed, files.SearchPath(), files.DataDirectories(), language);
  files.Capture(run.gameFiles(files));
  out.Start();
}

// The journal played through to its last wait, then the game live on it; returns (the
// journal is not this game's any more) when it does not play as written.
void Resume(Frontend& live, Files& disk, const JournaledRun& run, JournalFile& file, const Recording& r,
            std::size_t cut, const std::string& bytes) {
  RecordingWriter out;
  JournalFrontend journal(live, out, &file, run.say);
  journal.CopyInto(run.record, run.cannotWrite);
  ResumeFrontend resume(r, journal, out, [&] {
    std::string reason;
    if (!file.Cut(cut, reason)) throw ReplayEnd{ReplayEnd::kDiffers, "cannot write it: " + reason, 0};
    // What the files wrote while the journal was played again is in it already.
    out.Flush(reason);
    journal.Resumed(bytes.substr(0, cut), out.Written().size());
  });
  ResumeFiles resumed(r, disk, resume);
  RecordingFiles files(resumed, out);
  Begin(out, files, run, r.game, r.seed, r.language);
  Console con(resume, files);
  run.setUp(con);
  // The game goes on in the language it was played in (one this build lacks does not play as written).
  if (std::optional<catalogue::Language> played = catalogue::LanguageNamed(r.language)) con.SetLanguage(*played);
  run.play(con, r.seed);
}

void PlayNew(Frontend& live, Files& disk, const JournaledRun& run, JournalFile* file) {
  RecordingWriter out;
  JournalFrontend journal(live, out, file, run.say);
  journal.CopyInto(run.record, run.cannotWrite);
  RecordingFiles files(disk, out);
  const uint64_t seed = run.seed ? *run.seed : run.drawSeed();
  Begin(out, files, run, run.version, seed, run.language);
  // The recording's head is on the disk before the game writes anything.
  std::string ignored;
  out.Flush(ignored);  // into memory
  journal.CopyToRecording();
  RecordingFrontend recorder(journal, out);
  Console con(recorder, files);
  run.setUp(con);
  run.play(con, seed);
}

}  // namespace

void PlayJournaled(Frontend& live, Files& disk, const JournaledRun& run) {
  JournalFile::Refused refused = JournalFile::Refused::kNone;
  std::string reason;
  std::unique_ptr<JournalFile> file = run.journal.empty() ? nullptr : JournalFile::Open(run.journal, refused, reason);
  if (!file) {
    if (!run.journal.empty())
      run.say(refused == JournalFile::Refused::kBusy
                  ? std::string("another game plays in this folder: this one keeps no journal and cannot be resumed")
                  : "cannot keep the journal " + run.journal + " (" + reason +
                        "): this game cannot be resumed after an interruption");
    if (run.record) {
      PlayNew(live, disk, run, nullptr);
      return;
    }
    Console con(live, disk);
    run.setUp(con);
    run.play(con, run.seed ? *run.seed : run.drawSeed());
    return;
  }
  std::string bytes, why;
  if (!file->Read(bytes, reason)) why = "it cannot be read (" + reason + ")";
  auto setAside = [&](const std::string& ending, const std::string& what) {
    std::string kept = file->SetAside(ending, reason);
    if (!what.empty())
      run.say("the interrupted game could not be resumed: " + what +
              (kept.empty() ? "; it could not be kept aside (" + reason + ")" : "; it is kept as " + kept));
  };
  if (!why.empty()) {
    setAside("unresumable", why);
  } else if (!bytes.empty()) {
    std::optional<Recording> r = ResumableJournal(bytes, run.version, why);
    // A first write cut short is a game that never reached a wait: nothing to offer.
    if (!r && LastWholeWait(bytes) == 0 && std::string_view(kMagic).substr(0, bytes.size()) ==
                                               std::string_view(bytes).substr(0, kMagic.size())) {
      file->Cut(0, reason);
    } else if (!r) {
      setAside("unresumable", why);
    } else if (run.answer == JournaledRun::Answer::kNew ||
               (run.answer == JournaledRun::Answer::kAsk && !run.ask(live))) {
      setAside("declined", "");
    } else {
      try {
        Resume(live, disk, run, *file, *r, LastWholeWait(bytes), bytes);
        return;
      } catch (const ReplayEnd& end) {
        setAside("unresumable", WhyNotResumed(end));
      }
    }
  }
  PlayNew(live, disk, run, file.get());
}

}  // namespace record
