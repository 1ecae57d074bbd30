#pragma once
// The files the tool writes (--report, --dxf, --plot, the tables) and its standard output: every
// file through the whole-file writer, named by one rule, and a failure always told and never
// taken for success.
#include <filesystem>
#include <ostream>
#include <string>

// A UTF-8 path as the file system takes it (UTF-16 under Windows).
std::filesystem::path PathOf(const std::string& utf8);

// The whole file or nothing: false, with the reason on err, when it is not written.
bool WriteOutputFile(const std::string& utf8Path, const std::string& bytes, std::ostream& err);

// After a command: false, with a message on err, when what went to out did not all arrive.
bool OutputArrived(std::ostream& out, std::ostream& err);
