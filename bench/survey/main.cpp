// The survey: every command on the sample models of Open CASCADE's data, each pick judged as the
// tests judge a pattern, in a child process of its own.
//
//     flenvik_survey [--data DIR] [--out DIR] [--jobs N] [--models A.brep,B.step]
//
// Writes DIR/records.tsv (one line for each pick), DIR/survey.txt (the table, then the faults)
// and DIR/wrong.txt (the faults alone), and prints the table.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "survey/judgement.h"
#include "survey/models.h"
#include "survey/report.h"

namespace flenvik::survey {
namespace {

namespace fs = std::filesystem;

/// The machine is shared: this many models are surveyed at once, each running one pick at a time.
constexpr int kMostJobs = 6;

struct Settings {
  fs::path data = "/usr/share/opencascade/data";
  fs::path out = "survey";
  int jobs = kMostJobs;
  std::vector<std::string> models;  ///< Only these, when any are named.
};

std::vector<std::string> splitAtCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::istringstream list(text);
  for (std::string part; std::getline(list, part, ',');) parts.push_back(part);
  return parts;
}

Settings readSettings(int count, char** arguments) {
  Settings settings;
  for (int i = 1; i + 1 < count; i += 2) {
    const std::string name = arguments[i];
    const std::string value = arguments[i + 1];
    if (name == "--data") {
      settings.data = value;
    } else if (name == "--out") {
      settings.out = value;
    } else if (name == "--jobs") {
      settings.jobs = std::clamp(std::stoi(value), 1, kMostJobs);
    } else if (name == "--models") {
      settings.models = splitAtCommas(value);
    } else {
      throw std::invalid_argument("unknown option " + name);
    }
  }
  if (count % 2 == 0)
    throw std::invalid_argument(std::string("no value for ") + arguments[count - 1]);
  return settings;
}

fs::path recordsOf(const Settings& settings, const SampleModel& model) {
  return settings.out / "records" / (model.name + ".tsv");
}

/// In a worker process: every pick of one model, each line written as soon as it is known.
void surveyModel(const Settings& settings, const SampleModel& model) {
  std::ofstream records(recordsOf(settings, model));
  try {
    test::TestHost host(readAsStep(model, settings.out / "models"));
    for (const Pick& pick : picksOf(host.part, model.name)) {
      records << toLine(surveyPick(host, model.name, pick)) << std::endl;
    }
  } catch (const std::exception& failure) {
    records << "# " << failure.what() << std::endl;
  }
}

/// Runs the workers, the largest models first so that the longest work starts early.
void surveyAll(const Settings& settings, std::vector<SampleModel> models) {
  std::ranges::sort(models, std::greater(),
                    [](const SampleModel& model) { return fs::file_size(model.source); });
  std::map<pid_t, std::string> running;
  const auto waitForOne = [&] {
    int status = 0;
    const pid_t done = wait(&status);
    if (done <= 0) return;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::cerr << running[done] << ": the survey of this model ended early\n";
    }
    running.erase(done);
  };
  for (const SampleModel& model : models) {
    while (std::ssize(running) >= settings.jobs) waitForOne();
    std::cout.flush();
    const pid_t worker = fork();
    if (worker == 0) {
      surveyModel(settings, model);
      _exit(0);
    }
    running[worker] = model.name;
  }
  while (!running.empty()) waitForOne();
}

std::vector<Record> readRecords(const Settings& settings, const std::vector<SampleModel>& models,
                                std::vector<std::string>& notes) {
  std::vector<Record> records;
  for (const SampleModel& model : models) {
    std::ifstream file(recordsOf(settings, model));
    for (std::string line; std::getline(file, line);) {
      if (line.starts_with("# ")) {
        notes.push_back(model.name + ": " + line.substr(2));
      } else {
        records.push_back(fromLine(line));
      }
    }
  }
  return records;
}

void writeHeader(const std::vector<SampleModel>& models, std::ostream& out) {
  out << "Survey of " << models.size() << " models: ";
  for (const SampleModel& model : models)
    out << model.name << (&model == &models.back() ? "\n" : " ");
  out << "Picks: unfold on every face alone; unfold, ruled and gap on " << kPairsPerModel
      << " neighbouring pairs of each model (of its pairs that share an edge, in the order of\n"
         "that edge, the middles of equal shares of the list), and a few known picks. Step "
      << kSteps
      << ", the pick and direction that the page gives by default.\n"
         "Sound: closed within 0.001 mm, flat, no crossing, loops overlap by at most 0.1 % of the\n"
         "area; no edge off by more than (per cent) 2500 for one face, 100 for unfold on pairs,\n"
         "10 for ruled, 200 for gap; where every face is developable, length and area within\n"
         "(per cent) 0.02 and 0.05 for one face and ruled, 0.15 and 0.3 for unfold on pairs, 0.3\n"
         "and 0.7 for gap; for the last two, also 0.1 mm of length and a band 0.1 mm wide of "
         "area,\n"
         "their placement of points; where a face is curved both ways, for gap 2 and 10.\n"
         "Over budget: more than "
      << kBudgetSeconds << " s of processor time or " << kBudgetMegabytes
      << " MB at the peak. Held the host: cut off at 60 s or 4096 MB.\n\n";
}

}  // namespace
}  // namespace flenvik::survey

int main(int count, char** arguments) {
  using namespace flenvik::survey;
  try {
    const Settings settings = readSettings(count, arguments);
    std::vector<SampleModel> models = sampleModels(settings.data);
    if (!settings.models.empty()) {
      std::erase_if(models, [&](const SampleModel& model) {
        return std::ranges::count(settings.models, model.name) == 0;
      });
    }
    if (models.empty()) throw std::invalid_argument("no models in " + settings.data.string());
    fs::create_directories(settings.out / "records");
    surveyAll(settings, models);

    std::vector<std::string> notes;
    const std::vector<Record> records = readRecords(settings, models, notes);
    std::ofstream all(settings.out / "records.tsv");
    for (const Record& record : records) all << toLine(record) << '\n';

    std::ofstream survey(settings.out / "survey.txt");
    std::ofstream wrong(settings.out / "wrong.txt");
    writeHeader(models, survey);
    writeTable(records, survey);
    for (const std::string& note : notes) survey << "Not surveyed: " << note << '\n';
    survey << '\n';
    writeFaults(records, survey);
    writeFaults(records, wrong);

    writeTable(records, std::cout);
    for (const std::string& note : notes) std::cout << "Not surveyed: " << note << '\n';
    std::cout << "The faults are listed in " << (settings.out / "wrong.txt").string() << '\n';
    return 0;
  } catch (const std::exception& failure) {
    std::cerr << "flenvik_survey: " << failure.what() << '\n';
    return 2;
  }
}
