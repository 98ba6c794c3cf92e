#include "platform/record/JournaledGame.h"

#include <cstddef>
#include <optional>
#include <string>

#include "console/LanguageChoice.h"
#include "console/Text.h"
#include "platform/record/Journal.h"
#include "platform/record/RecordedFiles.h"
#include "platform/record/RecordingFrontend.h"
#include "platform/record/RecordingWriter.h"
#include "platform/record/Resume.h"

namespace record {

namespace {

// Fills the writer's head as a recording of the run begins: the version, the seed, the files.
void Begin(RecordingWriter& out, RecordingFiles& files, const JournaledRun& run,
           const std::string& version, uint64_t seed, const std::string& language) {
  out.Header(version, seed, files.SearchPath(), files.DataDirectories(), language);
  files.Capture(run.gameFiles(files));
  out.Start();
}

// How the journal of a later game of the run begins: the run's header, where the game takes up
// and what it takes from the games before it, the files as they left them, and their last
// readings and screen (in full).
std::string LaterGameHead(const std::string& version, uint64_t seed, const std::string& language,
                          MemoryFiles& files, const RecordingFrontend::Continued& at,
                          const std::vector<std::string>& carried, uint64_t game) {
  RecordingWriter head;
  head.Header(version, seed, files.SearchPath(), files.DataDirectories(), language, true);
  head.Continues({game, files.Rewrites(), at.nows, at.clocks, at.polls, at.closes, at.presents},
                 carried);
  for (const auto& [path, file] : files.Kept()) head.File(file);
  head.Start();
  if (at.lastNow && at.nows > 0) head.Time(at.nows - 1, *at.lastNow);
  if (at.lastClock && at.clocks > 0) head.Clock(at.clocks - 1, *at.lastClock);
  if (at.lastHash && at.presents > 0)
    head.Presented(at.presents - 1, *at.lastHash, Frame{}, at.lastFrame);
  std::string ignored;
  head.Flush(ignored);  // into memory
  return head.Written();
}

// The journal played through to its last wait, then the game live on it; returns (the
// journal is not this game's any more) when it does not play as written.
void Resume(Frontend& live, Files& disk, const JournaledRun& run, JournalFile& file,
            const Recording& r, std::size_t cut, const std::string& bytes) {
  RecordingWriter out;
  JournalFrontend journal(live, out, &file, run.say, run.speaks);
  journal.CopyInto(run.record, run.cannotWrite);
  ResumeFrontend resume(
      r, journal, out,
      [&] {
        std::string reason;
        if (!file.Cut(cut, reason))
          throw ReplayEnd{ReplayEnd::kDiffers,
                          catalogue::SayOutside(
                              run.speaks, Tr("free", "impossible de l'écrire : %s"_cp), {reason}),
                          0};
        // What the files wrote while the journal was played again is in it already.
        out.Flush(reason);
        journal.Resumed(bytes.substr(0, cut), out.Written().size());
      },
      run.speaks);
  ResumeFiles resumed(r, disk, resume);
  RecordingFiles files(resumed, out);
  files.SetRewrites(resumed.Rewrites());
  Begin(out, files, run, r.game, r.seed, r.language);
  Console con(resume, files);
  run.setUp(con);
  if (r.continues) con.ContinueRun(r.carried);
  journal.StartEachGameWith([&]() -> std::optional<std::string> {
    const RecordingFrontend* recorder = resume.Recorder();
    if (!recorder) return std::nullopt;  // the journal's own games went by before it was cut
    return LaterGameHead(r.game, r.seed, r.language, files, recorder->State(), con.RunCarry(),
                         resume.GamesBegun());
  });
  // The game goes on in the language it was played in (one this build lacks does not play as
  // written).
  if (std::optional<catalogue::Language> played = catalogue::LanguageNamed(r.language))
    con.SetLanguage(*played);
  run.play(con, r.seed);
}

// The game resumed and played to its end, or, when the journal does not play as written, why.
// The only catch on the page's way: the page's build catches exceptions in this function alone
// (PageBuild.cmake names it), so it stays a function of its own.
[[gnu::noinline]] std::optional<ReplayEnd> ResumeUnlessItDiffers(
    Frontend& live, Files& disk, const JournaledRun& run, JournalFile& file, const Recording& r,
    std::size_t cut, const std::string& bytes) {
  try {
    Resume(live, disk, run, file, r, cut, bytes);
  } catch (const ReplayEnd& end) {
    return end;
  }
  return std::nullopt;
}

void PlayNew(Frontend& live, Files& disk, const JournaledRun& run, JournalFile* file) {
  RecordingWriter out;
  JournalFrontend journal(live, out, file, run.say, run.speaks);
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
  uint64_t games = 0;
  journal.StartEachGameWith([&]() -> std::optional<std::string> {
    if (++games == 1) return std::nullopt;
    return LaterGameHead(run.version, seed, run.language, files, recorder.State(), con.RunCarry(),
                         games);
  });
  run.play(con, seed);
}

}  // namespace

void PlayJournaled(Frontend& live, Files& disk, const JournaledRun& run) {
  JournalFile::Refused refused = JournalFile::Refused::kNone;
  std::string reason;
  const catalogue::Language lang = run.speaks;
  std::unique_ptr<JournalFile> file =
      run.journal.empty() ? nullptr : JournalFile::Open(run.journal, refused, reason, lang);
  if (!file) {
    if (!run.journal.empty())
      run.say(
          refused == JournalFile::Refused::kBusy
              ? catalogue::SayOutside(
                    lang, Tr("free",
                             "une autre partie se joue dans ce dossier : celle-ci ne tient pas de "
                             "journal et ne pourra pas être reprise"_cp))
              : catalogue::SayOutside(
                    lang,
                    Tr("free",
                       "impossible de tenir le journal %1$s (%2$s) : cette partie ne pourra "
                       "pas être reprise après une interruption"_cp),
                    {run.journal, reason}));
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
  if (!file->Read(bytes, reason))
    why = catalogue::SayOutside(lang, Tr("free", "il ne peut pas être lu (%s)"_cp), {reason});
  auto setAside = [&](const std::string& ending, const std::string& what) {
    std::string kept = file->SetAside(ending, reason);
    if (what.empty()) return;
    run.say(kept.empty() ? catalogue::SayOutside(
                               lang,
                               Tr("free",
                                  "la partie interrompue n'a pas pu être reprise : %1$s ; elle "
                                  "n'a pas pu être mise de côté (%2$s)"_cp),
                               {what, reason})
                         : catalogue::SayOutside(
                               lang,
                               Tr("free",
                                  "la partie interrompue n'a pas pu être reprise : %1$s ; elle "
                                  "est gardée sous le nom %2$s"_cp),
                               {what, kept}));
  };
  if (!why.empty()) {
    setAside("unresumable", why);
  } else if (!bytes.empty()) {
    std::optional<Recording> r = ResumableJournal(bytes, run.version, why, lang);
    // A first write cut short is a game that never reached a wait: nothing to offer.
    if (!r && LastWholeWait(bytes) == 0 &&
        std::string_view(kMagic).substr(0, bytes.size()) ==
            std::string_view(bytes).substr(0, kMagic.size())) {
      file->Cut(0, reason);
    } else if (!r) {
      setAside("unresumable", why);
    } else if (run.answer == JournaledRun::Answer::kNew ||
               (run.answer == JournaledRun::Answer::kAsk && !run.ask(live))) {
      setAside("declined", "");
    } else {
      std::optional<ReplayEnd> differs =
          ResumeUnlessItDiffers(live, disk, run, *file, *r, LastWholeWait(bytes), bytes);
      if (!differs) return;
      setAside("unresumable", WhyNotResumed(*differs, lang));
    }
  }
  PlayNew(live, disk, run, file.get());
}

}  // namespace record
