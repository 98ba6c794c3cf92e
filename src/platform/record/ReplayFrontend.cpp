/*
 * Answers a game's calls from a recording by counting them: each kind of call has its own counter,
 * and the count picks the recorded answer. Present holds a screen against the recorded frame but
 * only notes a difference; the next Wait, if the recording has that wait too, or Exit hands the
 * note to Differs. Endings go through End, which throws here, and CheckRecording catches that
 * throw around the whole run. Subclasses can override Differs, Pace, Shown and End, so the code
 * after Differs must still hold when it returns.
 */
#include "platform/record/ReplayFrontend.h"

#include <cstdlib>

#include "console/Text.h"
#include "platform/record/FrameReport.h"
#include "platform/record/RecordText.h"
#include "platform/record/RecordedFiles.h"

namespace record {

using catalogue::SayOutside;

namespace {

// The reading in force at call number `call`: the last one recorded from a number at or
// before it (the list is walked forward only, as the calls come).
template <class T>
const T* Current(const std::vector<Reading<T>>& list, std::size_t& at, uint64_t call) {
  while (at + 1 < list.size() && list[at + 1].call <= call) ++at;
  // Before the first recorded reading the game sees that first one.
  return list.empty() ? nullptr : &list[at].value;
}

}  // namespace

ReplayFrontend::ReplayFrontend(const Recording& r, catalogue::Language language)
    : r_(r), language_(language) {
  // The counters take up the numbers the recording's calls carry, or lookups would land on the
  // wrong answers. waits_ stays at 0, as it is compared with this recording's own waits.
  if (r.continues) {
    nows_ = r.continues->nows;
    clocks_ = r.continues->clocks;
    polls_ = r.continues->polls;
    closes_ = r.continues->closes;
    presents_ = firstPresent_ = r.continues->presents;
  }
}

std::string ReplayFrontend::Waits(uint64_t n) const {
  return n == 1 ? SayOutside(language_, Tr("free", "%s attente"_cp), {"1"})
                : SayOutside(language_, Tr("free", "%s attentes"_cp), {std::to_string(n)});
}

std::string ReplayFrontend::Match(uint64_t frames) const {
  return frames == 1 ? SayOutside(language_, Tr("free", "%s image concorde"_cp), {"1"})
                     : SayOutside(language_, Tr("free", "%s images concordent"_cp),
                                  {std::to_string(frames)});
}

int64_t ReplayFrontend::Now() {
  // A reading holds until the next one: with readings at calls 0 and 5, calls 0 to 4 get the first
  // and call 5 the second.
  const int64_t* t = Current(r_.now, nowAt_, nows_++);
  lastNow_ = t ? *t : 0;
  return *lastNow_;
}

int64_t ReplayFrontend::RecordedNow() const {
  return lastNow_.value_or(r_.StartTime());
}

int64_t ReplayFrontend::NextRecordedNow() const {
  // A copy of the position, so that looking ahead does not move nowAt_. nows_ is already the
  // number of the next call, since Now counts after reading.
  std::size_t at = nowAt_;
  const int64_t* t = Current(r_.now, at, nows_);
  return t ? *t : 0;
}

ClockTime ReplayFrontend::WallClock() {
  const ClockTime* t = Current(r_.clock, clockAt_, clocks_++);
  return t ? *t : ClockTime{};
}

// Keys are added after whatever out already holds. Entries of earlier polls are skipped first,
// because one left in front would stop the second loop and hold back those behind it.
void ReplayFrontend::Poll(std::vector<KeyAction>& out) {
  while (keyAt_ < r_.keys.size() && r_.keys[keyAt_].poll < polls_) ++keyAt_;
  for (; keyAt_ < r_.keys.size() && r_.keys[keyAt_].poll == polls_; ++keyAt_)
    out.push_back(r_.keys[keyAt_].action);
  ++polls_;
}

// From call closeAt on the answer stays true, not for that call alone.
bool ReplayFrontend::CloseRequested() {
  // Every call counts, so that a recorder going on from here numbers its own as the game did.
  const bool close = r_.closeAt && closes_ >= *r_.closeAt;
  ++closes_;
  return close;
}

std::string ReplayFrontend::Report(const Screen& screen, uint64_t present) {
  Frame recorded = r_.frames.empty() ? Frame{} : r_.FrameAt(frameAt_);
  return SayOutside(language_, Tr("free", "l'image %1$s diffère (après %2$s) :"_cp),
                    {std::to_string(present + 1), Waits(waits_)}) +
         "\n" + SideBySide(recorded, Frame::Of(screen), language_);
}

void ReplayFrontend::Present(const Screen& screen) {
  // With frames recorded at presents 0 and 3, present 2 is judged against the frame of 0. A screen
  // shown before the first recorded frame does not match.
  uint64_t present = presents_++;
  while (frameAt_ + 1 < r_.frames.size() && r_.frames[frameAt_ + 1].present <= present) ++frameAt_;
  const bool matched = !r_.frames.empty() && r_.frames[frameAt_].present <= present &&
                       r_.frames[frameAt_].hash == hash_(screen);
  // The report is made now, while the screen still holds the differing frame; a later difference
  // neither replaces it nor adds another.
  if (!matched && !pending_ && !reported_) pending_ = Report(screen, present);
  Shown(screen, matched);
}

void ReplayFrontend::Wait(int64_t, bool) {
  if (waits_ >= r_.waits) {
    // What came after the recording's last wait was never written: no frame of it is judged.
    pending_.reset();
    // A recorded exit means the game should have ended by now, so one more wait is a difference;
    // without one the recording merely breaks off here.
    if (r_.exit)
      End({ReplayEnd::kDiffers,
           SayOutside(language_,
                      Tr("free", "le jeu attend encore là où l'enregistrement a fini, après %s"_cp),
                      {Waits(r_.waits)})});
    // The count leaves out one screen, and the test keeps an unsigned 0 - 1 from wrapping to a
    // huge number.
    End({ReplayEnd::kMatches,
         SayOutside(language_,
                    Tr("free", "%s ; l'enregistrement s'arrête là, avant la fin du jeu"_cp),
                    {Match(Shown() > 0 ? Shown() - 1 : 0)})});
  }
  ++waits_;
  if (pending_) {
    // The note is taken and reported_ set before the call, since an overriding Differs may return
    // and let the replay go on; no second report follows.
    std::string report = std::move(*pending_);
    pending_.reset();
    reported_ = true;
    Differs(report);
  }
  // With 1000 as the last time answered and 1250 as the next, Pace has 250 ms to let pass.
  Pace(RecordedNow(), NextRecordedNow());
}

void ReplayFrontend::Differs(const std::string& report) {
  End({ReplayEnd::kDiffers, report});
}

void ReplayFrontend::End(ReplayEnd end) {
  throw end;
}

void ReplayFrontend::Exit(int code, std::string_view report) {
  if (!r_.exit) {
    // Without a recorded exit, ending after the same number of waits is a match, and a pending
    // difference is passed over: what followed the last wait is not in the recording.
    if (waits_ == r_.waits)
      End({ReplayEnd::kMatches,
           SayOutside(language_,
                      Tr("free", "%s ; l'enregistrement s'arrête avant la fin du jeu"_cp),
                      {Match(Shown())}),
           code});
    End({ReplayEnd::kDiffers,
         SayOutside(language_,
                    Tr("free", "le jeu a fini après %1$s ; l'enregistrement va jusqu'à %2$s"_cp),
                    {Waits(waits_), Waits(r_.waits)}),
         code});
  }
  // No later wait can confirm the last frame, but the recorded exit does, so its difference is
  // told before waits, code and report are compared.
  if (pending_) Differs(*pending_);
  if (waits_ != r_.waits)
    End({ReplayEnd::kDiffers,
         SayOutside(language_,
                    Tr("free", "le jeu a fini après %1$s, celui enregistré après %2$s"_cp),
                    {Waits(waits_), Waits(r_.waits)}),
         code});
  if (code != r_.exit->code || report != r_.exit->report)
    End({ReplayEnd::kDiffers,
         SayOutside(
             language_,
             Tr("free",
                "le jeu a fini avec le code %1$s (%2$s), celui enregistré avec %3$s (%4$s)"_cp),
             {std::to_string(code), Escape(report), std::to_string(r_.exit->code),
              Escape(r_.exit->report)}),
         code});
  End({ReplayEnd::kMatches,
       Shown() == 1 ? Match(1)
                    : SayOutside(language_, Tr("free", "les %s images concordent toutes"_cp),
                                 {std::to_string(Shown())}),
       code});
  std::abort();  // End never comes back
}

ReplayEnd CheckRecording(const Recording& r,
                         const std::function<void(Console&, uint64_t seed)>& play,
                         catalogue::Language language) {
  // A game shows its first screen before its first wait: there would be nothing to hold it to.
  if (r.frames.empty())
    return {
        ReplayEnd::kDiffers,
        SayOutside(language,
                   Tr("free", "l'enregistrement n'a aucune image : il n'y a rien à vérifier"_cp))};
  ReplayFrontend replay(r, language);
  ReplayFiles files(r);
  Console con(replay, files);
  // The carried values must be in the console before play starts the later game.
  if (r.continues) con.ContinueRun(r.carried);
  try {
    play(con, r.seed);
  } catch (const ReplayEnd& end) {
    return end;
  }
  // Reached when play returns without the game calling Exit or the replay ending, which counts as
  // a difference.
  return {ReplayEnd::kDiffers,
          SayOutside(language, Tr("free", "le programme est revenu sans finir"_cp))};
}

}  // namespace record
