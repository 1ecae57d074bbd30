#pragma once
// A whole file written in one piece, named by a UTF-8 path (reading: i18n/text/FileUtils.h).
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

// Where the content is after a write.
struct TWholeFileWrite {
  enum TOutcome {
    Written,       // the file holds the new content
    NotWritten,    // nothing was written: the file, if there was one, is as it was
    OldKept,       // the replace failed; the file holds its old content, the new one is not saved
    CopiesBeside,  // the replace failed half-way and neither could be put back under the file's
                   // name: the old content lies in OldCopy, the new one in NewCopy (empty: lost)
    Damaged,       // written over itself, the file took part of the new content and its old
                   // content could not be put back: it holds neither
  };
  TOutcome Outcome = NotWritten;
  std::string OldCopy{}, NewCopy{};   // UTF-8 paths
  std::string Reason{};               // the system's words for the failure, where it gave them
};

// Creates or replaces the file; a symbolic link stays, and the file it names is written. The new
// content goes to a scratch file beside the old one, flushed to the disk, which then takes the old
// one's place keeping its attributes (mode), and security; where no scratch file can be made, or
// the old one may not be renamed (another program holds it open), the complete content is written
// over the file itself, its old content kept in memory and written back when the new one does not
// fit. A replace that fails after the old file has moved away is mended: the file ends with the
// new content or the old one.
TWholeFileWrite WriteWholeFile(const std::string& fileName, const std::string& bytes);

// The message for a write that did not end with the new content in the file.
std::string WholeFileWriteError(const std::string& fileName, const TWholeFileWrite& result);
// The same with the system's reason after it, for the command-line tool.
std::string WholeFileWriteErrorWithReason(const std::string& fileName, const TWholeFileWrite& result);
// The message for a content larger than the library reads back (i18n/FileUtils.h, MaxWholeFileSize).
std::string WholeFileTooLargeToWrite(const std::string& fileName);

#ifdef _WIN32
// The replace call, ReplaceFileW unless a test puts one in its place that fails as Windows
// documents it can; gives the one before.
using TReplaceFileFunction = decltype(&ReplaceFileW);
TReplaceFileFunction SetReplaceFileFunction(TReplaceFileFunction replace);
#endif
