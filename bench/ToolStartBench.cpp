// The command-line tool as a user runs it, timed from its start to its exit: a calculation, and the
// same calculation with its report; and a calculation against a C++ program that prints one line,
// linked the same way (one_line_program), run in turn so that both see the same machine. Run from
// the build tree's top folder: ./tool_start_bench
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> Calculation = {"./toothedbelt", "calc", "--power", "5.5", "--speed", "1450",
                                              "--ratio", "2", "--z1", "20"};

// Starts the tool with its output thrown away and waits for it; gives its exit status, -1 when it
// could not be started.
int RunTool(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void TimeTool(benchmark::State& state, const std::vector<std::string>& args) {
  for (auto _ : state)
    if (RunTool(args) != 0) state.SkipWithError("the tool did not finish its run");
}

void ToolCalculation(benchmark::State& state) { TimeTool(state, Calculation); }
BENCHMARK(ToolCalculation)->UseRealTime()->Unit(benchmark::kMillisecond);

void ToolCalculationWithReport(benchmark::State& state) {
  std::vector<std::string> args = Calculation;
  args.insert(args.end(), {"--report", "/dev/null"});
  TimeTool(state, args);
}
BENCHMARK(ToolCalculationWithReport)->UseRealTime()->Unit(benchmark::kMillisecond);

// Each iteration runs the one-line program, then the tool's calculation; the counters give the two
// mean times and their ratio (the aim: at most 1.1).
void ToolOverOneLineProgram(benchmark::State& state) {
  using TClock = std::chrono::steady_clock;
  TClock::duration oneLine{}, tool{};
  for (auto _ : state) {
    const auto t0 = TClock::now();
    const int lineExit = RunTool({"./one_line_program"});
    const auto t1 = TClock::now();
    const int toolExit = RunTool(Calculation);
    const auto t2 = TClock::now();
    if (lineExit != 0 || toolExit != 0) state.SkipWithError("a program did not finish its run");
    oneLine += t1 - t0;
    tool += t2 - t1;
  }
  const auto ms = [&](TClock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count() / double(state.iterations());
  };
  state.counters["one_line_ms"] = ms(oneLine);
  state.counters["tool_ms"] = ms(tool);
  state.counters["ratio"] = ms(tool) / ms(oneLine);
}
BENCHMARK(ToolOverOneLineProgram)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(400);

}  // namespace
