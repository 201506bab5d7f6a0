// Developer tool: parses corpus folders and prints files parsed / total, the first error of each
// failing file (--errors) and throughput; dumps tokens or relations of one file; checks relation
// agreement with the PostgreSQL lists stored beside the files (--oracle).
//
//   sqlkit_corpus <dialect> <dir>... [--errors]
//   sqlkit_corpus --all <corpus dir> [--errors]   (one line per dialect folder)
//   sqlkit_corpus --oracle postgres <dir> [--errors]
//   sqlkit_corpus --recover <dialect> <dir>...    (what statement recovery keeps, and its cost)
//   sqlkit_corpus --dump-tokens <dialect> FILE
//   sqlkit_corpus --dump-relations <dialect> FILE

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "corpus_oracle.h"
#include "sqlkit/debug.h"
#include "sqlkit/dialect_caps.h"
#include "sqlkit/script.h"

namespace fs = std::filesystem;

namespace {

// A dialect's name, or a corpus folder's: the folder of PostgreSQL text that must be rejected is
// read as PostgreSQL.
std::optional<sqlkit::DialectKind> dialect_of(std::string_view name) {
  return sqlkit::dialect_from_name(name == "postgres-invalid" ? "postgres" : name);
}

bool read_file(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

std::vector<fs::path> sql_files(const std::vector<std::string>& dirs) {
  std::vector<fs::path> files;
  for (const std::string& dir : dirs) {
    std::error_code ec;
    if (fs::is_regular_file(dir, ec)) {
      files.emplace_back(dir);
      continue;
    }
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
         it.increment(ec))
      if (it->is_regular_file() && it->path().extension() == ".sql") files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

int run_oracle(const std::vector<std::string>& dirs, bool show_errors) {
  const sqlkit::Dialect& dialect = sqlkit::dialect(sqlkit::DialectKind::Postgres);
  int parsed = 0, total = 0, agree = 0;
  for (const fs::path& file : sql_files(dirs)) {
    std::string source, json;
    fs::path json_path = file;
    json_path.replace_extension(".relations.json");
    if (!read_file(file, source) || !read_file(json_path, json)) continue;
    ++total;
    auto script = sqlkit::parse(source, dialect);
    if (!script) continue;
    ++parsed;
    const std::string differs = sqlkit::corpus_oracle::disagreement(*script, json);
    if (differs.empty()) {
      ++agree;
    } else if (show_errors) {
      std::printf("%s: %s\n", file.filename().string().c_str(), differs.c_str());
    }
  }
  std::printf("oracle postgres: %d/%d files parsed, relations agree in %d/%d (%.1f%%)\n", parsed,
              total, agree, parsed, parsed ? 100.0 * agree / parsed : 0.0);
  return 0;
}

int run_corpus(const std::string& dialect_name, const std::vector<std::string>& dirs,
               bool show_errors) {
  const std::optional<sqlkit::DialectKind> kind = dialect_of(dialect_name);
  if (!kind) {
    std::fprintf(stderr, "unknown dialect: %s\n", dialect_name.c_str());
    return 2;
  }
  const sqlkit::Dialect& dialect = sqlkit::dialect(*kind);
  std::vector<std::pair<fs::path, std::string>> sources;
  std::size_t bytes = 0;
  for (const fs::path& file : sql_files(dirs)) {
    std::string text;
    if (!read_file(file, text)) continue;
    bytes += text.size();
    sources.emplace_back(file, std::move(text));
  }
  int parsed = 0;
  std::vector<std::string> errors;
  std::vector<const std::string*> parsed_texts;  // throughput counts the files that parse
  std::size_t parsed_bytes = 0;
  for (const auto& [path, text] : sources) {
    auto script = sqlkit::parse(text, dialect);
    if (script) {
      ++parsed;
      parsed_texts.push_back(&text);
      parsed_bytes += text.size();
    } else if (show_errors) {
      errors.push_back(path.filename().string() + ": " + script.error().message);
    }
  }
  // Throughput: the fastest of repeated passes over the files in memory (at least 1 s in all),
  // so that other load on the machine disturbs the figure least.
  double seconds = 1e9;
  double spent = 0;
  for (int pass = 0; pass < 3 || spent < 1.0; ++pass) {
    const auto start = std::chrono::steady_clock::now();
    for (const std::string* text : parsed_texts) {
      auto script = sqlkit::parse(*text, dialect);
      if (!script) continue;
    }
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    seconds = std::min(seconds, s);
    spent += s;
    if (pass > 1000) break;
  }
  for (const std::string& e : errors) std::printf("%s\n", e.c_str());
  std::printf("%s: %d/%zu files parsed (%.1f%%); parsed %.2f MB in %.4f s: %.1f MB/s\n",
              dialect_name.c_str(), parsed, sources.size(),
              sources.empty() ? 0.0 : 100.0 * parsed / static_cast<double>(sources.size()),
              static_cast<double>(parsed_bytes) / 1e6, seconds,
              seconds > 0 ? static_cast<double>(parsed_bytes) / 1e6 / seconds : 0.0);
  return 0;
}

// Statement recovery over the files that fail as a whole: how many statements it keeps, and the
// throughput of recovering parses over every file beside plain parses of the files that parse.
int run_recovery(const std::string& dialect_name, const std::vector<std::string>& dirs) {
  const std::optional<sqlkit::DialectKind> kind = dialect_of(dialect_name);
  if (!kind) return 2;
  const sqlkit::Dialect& dialect = sqlkit::dialect(*kind);
  const sqlkit::ParseOptions recover{.skip_unreadable_statements = true};
  std::vector<std::string> texts;
  for (const fs::path& file : sql_files(dirs)) {
    std::string text;
    if (read_file(file, text)) texts.push_back(std::move(text));
  }
  std::size_t failing = 0, kept = 0, skipped = 0, bytes = 0;
  for (const std::string& text : texts) {
    bytes += text.size();
    if (sqlkit::parse(text, dialect)) continue;
    ++failing;
    auto script = sqlkit::parse(text, dialect, recover);
    if (!script) continue;
    kept += script->statement_count();
    skipped += script->skipped_statements().size();
  }
  const auto time_all = [&](const sqlkit::ParseOptions& options) {
    double best = 1e9;
    for (int pass = 0; pass < 5; ++pass) {
      const auto start = std::chrono::steady_clock::now();
      for (const std::string& text : texts) (void)sqlkit::parse(text, dialect, options);
      best = std::min(
          best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return static_cast<double>(bytes) / 1e6 / best;
  };
  const double plain = time_all({});
  const double recovering = time_all(recover);
  std::printf(
      "%s: %zu/%zu files fail as a whole; with recovery they keep %zu of %zu statements "
      "(%.1f%%); %.1f MB/s without recovery, %.1f MB/s with it (all files)\n",
      dialect_name.c_str(), failing, texts.size(), kept, kept + skipped,
      kept + skipped ? 100.0 * static_cast<double>(kept) / static_cast<double>(kept + skipped)
                     : 100.0,
      plain, recovering);
  return 0;
}

// Shapes no corpus holds but real generators write: a WITH list of 100,000 chained CTEs (each
// reading the one before), whose scope lookups must stay linear.
void run_generated() {
  std::string text = "WITH c0 AS (SELECT 1)";
  const int count = 100000;
  for (int i = 1; i < count; ++i)
    text += ", c" + std::to_string(i) + " AS (SELECT * FROM c" + std::to_string(i - 1) + ")";
  text += " SELECT * FROM c" + std::to_string(count - 1) + ";";
  const auto start = std::chrono::steady_clock::now();
  const bool parsed =
      static_cast<bool>(sqlkit::parse(text, sqlkit::dialect(sqlkit::DialectKind::Ansi)));
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("generated: %d chained CTEs %s in %.4f s: %.1f MB/s\n", count,
              parsed ? "parsed" : "FAILED", s, static_cast<double>(text.size()) / 1e6 / s);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool show_errors = false;
  args.erase(std::remove_if(args.begin(), args.end(),
                            [&](const std::string& a) {
                              if (a == "--errors") show_errors = true;
                              return a == "--errors";
                            }),
             args.end());
  if (args.size() >= 3 && (args[0] == "--dump-tokens" || args[0] == "--dump-relations")) {
    const std::optional<sqlkit::DialectKind> kind = dialect_of(args[1]);
    if (!kind) return 2;
    std::string text;
    if (!read_file(args[2], text)) return 2;
    if (args[0] == "--dump-tokens") {
      std::fputs(sqlkit::dump_tokens(text, sqlkit::dialect(*kind)).c_str(), stdout);
      return 0;
    }
    auto script = sqlkit::parse(text, sqlkit::dialect(*kind));
    if (!script) {
      std::printf("%s\n", script.error().message.c_str());
      return 1;
    }
    std::fputs(sqlkit::dump_relations(*script).c_str(), stdout);
    return 0;
  }
  if (args.size() >= 3 && args[0] == "--recover")
    return run_recovery(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
  if (args.size() >= 3 && args[0] == "--oracle" && args[1] == "postgres")
    return run_oracle(std::vector<std::string>(args.begin() + 2, args.end()), show_errors);
  if (args.size() == 2 && args[0] == "--all") {
    // Every folder named after a dialect (tsql, postgres-invalid, ...), in name order.
    std::vector<fs::path> folders;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(args[1], ec))
      if (entry.is_directory()) folders.push_back(entry.path());
    std::sort(folders.begin(), folders.end());
    for (const fs::path& folder : folders) {
      const std::string name = folder.filename().string();
      if (!dialect_of(name)) continue;
      run_corpus(name, {folder.string()}, show_errors);
      if (name == "postgres") run_oracle({folder.string()}, show_errors);
    }
    run_generated();
    return 0;
  }
  if (args.size() >= 2)
    return run_corpus(args[0], std::vector<std::string>(args.begin() + 1, args.end()), show_errors);
  std::fprintf(stderr,
               "usage: sqlkit_corpus <dialect> <dir>... [--errors]\n"
               "       sqlkit_corpus --all <corpus dir> [--errors]\n"
               "       sqlkit_corpus --oracle postgres <dir> [--errors]\n"
               "       sqlkit_corpus --recover <dialect> <dir>...\n"
               "       sqlkit_corpus --dump-tokens|--dump-relations <dialect> FILE\n");
  return 2;
}
