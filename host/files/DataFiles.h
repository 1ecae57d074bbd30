#pragma once
// The calculation data file (sections "SubjectCalc" and "IniData") and the result exchange file
// (section "CalcData", optionally followed by the data sections), over a calculation state.
// Writers throw TProfileWriteError ("Unable to write to <path>") when the file cannot be written;
// nothing of the state changes then.
#include "engine/CalcState.h"
#include "host/files/ProfileFile.h"

#include <optional>
#include <string>
#include <vector>

// The subject text as the project form's memo holds it in lines: breaks are CR LF, LF or a lone CR,
// a final break starts no empty line. A line longer than a profile value can carry
// (TProfileFile::MaxValueLength) is wrapped at a blank into several lines, so that no word of it
// is lost on reading.
std::vector<std::string> SubjectLines(const std::string& subjectText);

// The most characters the subject memo takes. A subject of this length, however it is divided into
// lines (each line an entry of its own), keeps a data file far below what the reader takes, in
// every encoding a data file may have.
constexpr int SubjectMaxLength = 32767;

// Writes the inputs and the given subject text (the memo's current text: what the engineer sees).
// Old "SubjectCalc" and "IniData" sections of the file go whole; any other section, such as the
// "CalcData" of an exchange file, stays in front of them. A file that exists but cannot be read is
// not replaced: TProfileWriteError.
void WriteDataFile(const TCalcState& state, const std::string& fileName, const std::string& subjectText);

// Reads the subject text into the state's strSubjectCalc (each line followed by CR LF) and the eight inputs
// into the state, each with its default; a missing file reads as the defaults, one that cannot be
// read throws its reading error. A profile or a roller count outside its range, and a tooth count
// outside 16 bits, read as the default.
void ReadDataFile(TCalcState& state, const std::string& fileName);

// Replaces the file with the section "CalcData": the inputs and the chosen belt variant; with a
// subject text, the data sections that WriteDataFile writes follow in the same write, so that a
// failure leaves the earlier file whole.
void WriteExchangeFile(const TCalcState& state, const std::string& fileName,
                       const std::optional<std::string>& subjectText = std::nullopt);
