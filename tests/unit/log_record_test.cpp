/*
 * Tests of log_record and the filter installed by set_log_filter. The fixture registers a logger
 * under kLoggerName that writes to a string stream at warn level, and it drops that logger and
 * clears the filter afterwards. Each expected line shows the level, the target and the message.
 */
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <sstream>

#include "sql/report/report_files.h"
#include "support/log.h"
#include "temp_dir.h"

namespace refwright {
namespace {

class LogRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    // A logger installed by an earlier test of this process is replaced for the time of the test.
    spdlog::drop(std::string(kLoggerName));
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(out_);
    sink->set_pattern("%l %n %v");
    auto logger = std::make_shared<spdlog::logger>(std::string(kLoggerName), sink);
    // The warn level only decides while no filter is set. Once a filter is installed it replaces
    // the level check, so info can pass and warn can be held back.
    logger->set_level(spdlog::level::warn);
    spdlog::register_logger(logger);
  }
  void TearDown() override {
    // The filter is cleared so that it cannot reach tests run later in the same process.
    set_log_filter(nullptr);
    spdlog::drop(std::string(kLoggerName));
  }
  std::ostringstream out_;
};

TEST_F(LogRecord, ShowsTheTargetAndObeysTheFilter) {
  log_record(spdlog::level::warn, "refwright::sql::rewriter", "kept by the logger's level");
  log_record(spdlog::level::info, "refwright::app", "dropped by the logger's level");
  set_log_filter([](spdlog::level::level_enum level, std::string_view target) {
    return target.starts_with("refwright::app") || level >= spdlog::level::err;
  });
  log_record(spdlog::level::info, "refwright::app", "let through");
  log_record(spdlog::level::warn, "refwright::sql::rewriter", "filtered");
  log_record(spdlog::level::err, "refwright::sql::rewriter", "errors pass");
  EXPECT_EQ(out_.str(),
            "warning refwright::sql::rewriter kept by the logger's level\n"
            "info refwright::app let through\n"
            "error refwright::sql::rewriter errors pass\n");
}

TEST_F(LogRecord, ReportFilesAreAnnounced) {
  set_log_filter([](spdlog::level::level_enum, std::string_view) { return true; });
  refwright::testing::TempDir dir;
  // Writing an empty report succeeds, which returns nullopt, and logs both report paths at info
  // level.
  ASSERT_EQ(sql::report::write_report_files({}, dir.path()), std::nullopt);
  EXPECT_EQ(out_.str(), "info refwright::app Reports written : \"" +
                            (dir.path() / "migration_report.json").string() + "\", \"" +
                            (dir.path() / "migration_report.csv").string() + "\"\n");
}

TEST(LogRecordWithoutLogger, IsSilentlyDropped) {
  // With no logger registered, the call must neither throw nor crash.
  log_record(spdlog::level::err, "refwright::app", "nowhere to go");
}

}  // namespace
}  // namespace refwright
