// The command-line tool as a user runs it, timed from its start to its exit: a calculation, and the
// same calculation with its report. Run from the build tree's top folder: ./tool_start_bench
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

}  // namespace
