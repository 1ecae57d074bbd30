#pragma once
// The files the tool writes (--report, --dxf, --plot, the tables) and its standard output: every
// file through the whole-file writer, named by one rule, and a failure always told and never
// taken for success.
#include <filesystem>
#include <ostream>
#include <string>

// A Windows-1251 path as the file system takes it (UTF-16 under Windows, UTF-8 natively).
std::filesystem::path PathOfCp1251(const std::string& cp1251);

// The library names files in Windows-1251: a UTF-8 path outside it cannot be written. False, with
// the reason on err, when it cannot be named.
bool OutputFileName(const std::string& utf8Path, std::string& cp1251Path, std::ostream& err);

// The whole file or nothing: false, with the reason on err, when it is not written.
bool WriteOutputFile(const std::string& utf8Path, const std::string& bytes, std::ostream& err);

// After a command: false, with a message on err, when what went to out did not all arrive.
bool OutputArrived(std::ostream& out, std::ostream& err);
