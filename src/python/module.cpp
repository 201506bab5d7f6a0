// The extension module `refwright`: hand-written glue over the CPython limited API (stable ABI).
// The interpreter lock is held for every call; the runner's workers never touch Python objects.

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <array>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/app.h"
#include "app/migration.h"
#include "config/schema.h"
#include "sql/report/report_files.h"

namespace {

// A strong reference released on scope exit.
class PyRef {
 public:
  explicit PyRef(PyObject* object = nullptr) : object_(object) {}
  PyRef(const PyRef&) = delete;
  PyRef& operator=(const PyRef&) = delete;
  ~PyRef() { Py_XDECREF(object_); }
  PyObject* get() const { return object_; }
  PyObject* release() { return std::exchange(object_, nullptr); }
  void reset(PyObject* object) {
    Py_XDECREF(object_);
    object_ = object;
  }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  PyObject* object_;
};

// Process-wide slots the interpreter requires: the module object (created once per process) and
// the panic exception type raised for internal faults.
PyObject* g_module = nullptr;
PyObject* g_panic_type = nullptr;

bool is_str(PyObject* object) {
  return (PyType_GetFlags(Py_TYPE(object)) & Py_TPFLAGS_UNICODE_SUBCLASS) != 0;
}

// The short type name used by Python's own argument errors ("None" for None).
std::string type_name(PyObject* object) {
  if (object == Py_None) return "None";
  PyRef name(PyObject_GetAttrString(reinterpret_cast<PyObject*>(Py_TYPE(object)), "__name__"));
  if (!name || !is_str(name.get())) {
    PyErr_Clear();
    return "object";
  }
  PyRef bytes(PyUnicode_AsUTF8String(name.get()));
  if (!bytes) {
    PyErr_Clear();
    return "object";
  }
  return std::string(PyBytes_AsString(bytes.get()),
                     static_cast<std::size_t>(PyBytes_Size(bytes.get())));
}

// The UTF-8 text of a str; nothing with a Python exception set when it has no UTF-8 form.
std::optional<std::string> utf8_text(PyObject* text) {
  PyRef bytes(PyUnicode_AsUTF8String(text));
  if (!bytes) return std::nullopt;
  return std::string(PyBytes_AsString(bytes.get()),
                     static_cast<std::size_t>(PyBytes_Size(bytes.get())));
}

// An argument of the process as the bytes it had: the interpreter decoded them with the file
// system encoding and its escapes, so a path that is not UTF-8 still names its file.
std::optional<std::string> argument_bytes(PyObject* text) {
  PyRef bytes(PyUnicode_EncodeFSDefault(text));
  if (!bytes) return std::nullopt;
  return std::string(PyBytes_AsString(bytes.get()),
                     static_cast<std::size_t>(PyBytes_Size(bytes.get())));
}

void raise(PyObject* type, const std::string& message) {
  PyErr_SetString(type, message.c_str());
}

void raise_panic(const char* message) {
  PyErr_SetString(g_panic_type != nullptr ? g_panic_type : PyExc_SystemError, message);
}

// Runs `body` and turns any C++ exception escaping it into the panic exception: no exception may
// cross into the interpreter.
template <class Body>
PyObject* guarded(Body&& body) {
  try {
    return body();
  } catch (const std::exception& fault) {
    raise_panic(fault.what());
  } catch (...) {
    raise_panic("unknown internal fault");
  }
  return nullptr;
}

constexpr std::array<const char*, 4> kParameters = {"project_dir", "sql_path", "dialect",
                                                    "config_path"};
constexpr std::size_t kRequired = 2;

// Binds positional and keyword arguments to the four parameters (borrowed references), with the
// wording of Python's own argument errors.
bool bind_arguments(PyObject* args, PyObject* kwargs, std::array<PyObject*, 4>& bound) {
  const Py_ssize_t positional = PyTuple_Size(args);
  const Py_ssize_t keywords = kwargs != nullptr ? PyDict_Size(kwargs) : 0;
  if (positional + keywords > static_cast<Py_ssize_t>(kParameters.size())) {
    PyErr_Format(PyExc_TypeError, "migrate_project() takes at most %d %sarguments (%zd given)",
                 static_cast<int>(kParameters.size()), positional == 0 ? "keyword " : "",
                 positional + keywords);
    return false;
  }
  for (Py_ssize_t i = 0; i < positional; ++i)
    bound[static_cast<std::size_t>(i)] = PyTuple_GetItem(args, i);

  if (kwargs != nullptr) {
    Py_ssize_t position = 0;
    PyObject* key = nullptr;
    PyObject* value = nullptr;
    while (PyDict_Next(kwargs, &position, &key, &value)) {
      if (!is_str(key)) {
        raise(PyExc_TypeError, "keywords must be strings");
        return false;
      }
      std::size_t index = kParameters.size();
      for (std::size_t i = 0; i < kParameters.size(); ++i) {
        if (PyUnicode_CompareWithASCIIString(key, kParameters[i]) == 0) index = i;
      }
      if (index == kParameters.size()) {
        PyErr_Format(PyExc_TypeError, "migrate_project() got an unexpected keyword argument '%U'",
                     key);
        return false;
      }
      if (static_cast<Py_ssize_t>(index) < positional) {
        PyErr_Format(PyExc_TypeError,
                     "argument for migrate_project() given by name ('%s') and position (%d)",
                     kParameters[index], static_cast<int>(index + 1));
        return false;
      }
      bound[index] = value;
    }
  }

  for (std::size_t i = 0; i < kRequired; ++i) {
    if (bound[i] == nullptr) {
      PyErr_Format(PyExc_TypeError, "migrate_project() missing required argument '%s' (pos %d)",
                   kParameters[i], static_cast<int>(i + 1));
      return false;
    }
  }
  return true;
}

// A str argument as UTF-8 text. Paths go to the operating system, which would cut them at a NUL
// and so name another file: such text is refused.
std::optional<std::string> text_argument(PyObject* value, std::size_t index) {
  if (!is_str(value)) {
    raise(PyExc_TypeError, std::string("migrate_project() argument '") + kParameters[index] +
                               "' must be str, not " + type_name(value));
    return std::nullopt;
  }
  auto text = utf8_text(value);
  if (text && text->find('\0') != std::string::npos) {
    raise(PyExc_ValueError, std::string("migrate_project() argument '") + kParameters[index] +
                                "' contains a null character");
    return std::nullopt;
  }
  return text;
}

// The migration itself; TypeError, ValueError and RuntimeError are set here, faults thrown.
PyObject* run_migrate_project(PyObject* args, PyObject* kwargs) {
  std::array<PyObject*, 4> bound{};
  if (!bind_arguments(args, kwargs, bound)) return nullptr;

  std::array<std::optional<std::string>, 4> texts;
  for (std::size_t i = 0; i < bound.size(); ++i) {
    if (bound[i] == nullptr || (i == 3 && bound[i] == Py_None)) continue;
    texts[i] = text_argument(bound[i], i);
    if (!texts[i]) return nullptr;
  }

  using refwright::config::MigrateConfig;
  MigrateConfig config;
  if (texts[3]) {
    auto loaded = MigrateConfig::load(std::filesystem::path(*texts[3]));
    if (!loaded) {
      raise(PyExc_RuntimeError, loaded.error().render());
      return nullptr;
    }
    config = std::move(loaded).value();
  }
  const std::string dialect =
      refwright::app::effective_dialect(config, texts[2] ? *texts[2] : std::string("mssql"));
  auto report = refwright::app::migrate(std::filesystem::path(*texts[0]),
                                        std::filesystem::path(*texts[1]), dialect, config);
  if (!report) {
    raise(PyExc_RuntimeError, report.error().render());
    return nullptr;
  }
  const std::string json = refwright::sql::report::to_compact_json(*report);
  return PyUnicode_FromStringAndSize(json.data(), static_cast<Py_ssize_t>(json.size()));
}

PyObject* migrate_project(PyObject* /*module*/, PyObject* args, PyObject* kwargs) {
  return guarded([&] { return run_migrate_project(args, kwargs); });
}

// sys.argv as texts: a sequence other than str whose elements are all str.
std::optional<std::vector<std::string>> argument_vector() {
  PyRef sys_name(PyUnicode_FromString("sys"));
  if (!sys_name) return std::nullopt;
  PyRef sys(PyImport_Import(sys_name.get()));
  if (!sys) return std::nullopt;
  PyRef argv(PyObject_GetAttrString(sys.get(), "argv"));
  if (!argv) return std::nullopt;
  if (is_str(argv.get())) {
    raise(PyExc_TypeError, "Can't convert 'str' to 'list': sys.argv must be a list of str");
    return std::nullopt;
  }
  if (!PySequence_Check(argv.get())) {
    raise(PyExc_TypeError, "sys.argv must be a sequence of str, not " + type_name(argv.get()));
    return std::nullopt;
  }
  std::vector<std::string> args;
  const Py_ssize_t size = PySequence_Size(argv.get());
  if (size < 0) return std::nullopt;
  args.reserve(static_cast<std::size_t>(size));
  PyRef iterator(PyObject_GetIter(argv.get()));
  if (!iterator) return std::nullopt;
  while (PyRef item{PyIter_Next(iterator.get())}) {
    if (!is_str(item.get())) {
      raise(PyExc_TypeError, "sys.argv[" + std::to_string(args.size()) + "] must be str, not " +
                                 type_name(item.get()));
      return std::nullopt;
    }
    auto text = argument_bytes(item.get());
    if (!text) return std::nullopt;
    if (text->find('\0') != std::string::npos) {
      raise(PyExc_ValueError,
            "sys.argv[" + std::to_string(args.size()) + "] contains a null character");
      return std::nullopt;
    }
    args.push_back(std::move(*text));
  }
  if (PyErr_Occurred() != nullptr) return std::nullopt;
  return args;
}

// Python's own buffered output goes out first: the run writes to the process's streams directly
// and may end the process (help, version, usage errors) without returning to the interpreter.
void flush_python_streams() {
  PyRef sys(PyImport_ImportModule("sys"));
  if (!sys) {
    PyErr_Clear();
    return;
  }
  for (const char* name : {"stdout", "stderr"}) {
    PyRef stream(PyObject_GetAttrString(sys.get(), name));
    if (stream && stream.get() != Py_None) {
      PyRef flush(PyObject_GetAttrString(stream.get(), "flush"));
      if (flush) PyRef flushed(PyObject_CallObject(flush.get(), nullptr));
    }
    PyErr_Clear();
  }
}

PyObject* cli_main(PyObject* /*module*/, PyObject* /*unused*/) {
  return guarded([]() -> PyObject* {
    auto args = argument_vector();
    if (!args) return nullptr;
    flush_python_streams();
    return PyLong_FromLong(refwright::app::run(*args));
  });
}

// Both docstrings open with the text signature the interpreter shows for built-in functions.
constexpr const char* kMigrateProjectDoc =
    "migrate_project(project_dir, sql_path, dialect=..., config_path=None)\n"
    "--\n"
    "\n"
    "Migrates all `.sql` files found under `sql_path` to dbt `ref()` references,\n"
    "using metadata from `project_dir`.\n"
    "\n"
    "# Arguments\n"
    "* `project_dir` \u2014 root of the dbt project (contains `dbt_project.yml`).\n"
    "* `sql_path` \u2014 SQL file or directory to migrate.\n"
    "* `dialect` \u2014 default SQL dialect (e.g., `\"mssql\"`).\n"
    "* `config_path` \u2014 optional path to `migrate_config.yml`.\n"
    "\n"
    "Returns the migration report serialized as JSON.";

constexpr const char* kCliMainDoc =
    "cli_main()\n"
    "--\n"
    "\n"
    "Entry point of the refwright command-line program: the package installer uses it to set up "
    "the `refwright` console command.";

constexpr const char* kModuleDoc =
    "The name of this module is fixed by the build configuration:\n"
    "it is the name under which the module is imported.";

PyMethodDef g_migrate_project_def = {
    "migrate_project",
    reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&migrate_project)),
    METH_VARARGS | METH_KEYWORDS, kMigrateProjectDoc};
PyMethodDef g_cli_main_def = {"cli_main", &cli_main, METH_NOARGS, kCliMainDoc};

PyModuleDef g_module_def = {
    PyModuleDef_HEAD_INIT, "refwright", kModuleDoc, 0, nullptr, nullptr, nullptr, nullptr, nullptr};

// Creates the function, appends its name to __all__ and sets it as a module attribute.
bool add_function(PyObject* module, PyMethodDef* definition) {
  PyRef module_name(PyModule_GetNameObject(module));
  if (!module_name) return false;
  PyRef function(PyCFunction_NewEx(definition, module, module_name.get()));
  if (!function) return false;
  PyRef name(PyUnicode_FromString(definition->ml_name));
  if (!name) return false;

  PyRef all_name(PyUnicode_FromString("__all__"));
  if (!all_name) return false;
  PyRef all(PyObject_GetAttr(module, all_name.get()));
  if (!all) {
    if (!PyErr_ExceptionMatches(PyExc_AttributeError)) return false;
    PyErr_Clear();
    all.reset(PyList_New(0));
    if (!all || PyObject_SetAttr(module, all_name.get(), all.get()) != 0) return false;
  }
  if (PyList_Append(all.get(), name.get()) != 0) return false;
  return PyObject_SetAttr(module, name.get(), function.get()) == 0;
}

}  // namespace

PyMODINIT_FUNC PyInit_refwright() {
  if (g_module != nullptr) {
    raise(PyExc_ImportError,
          "the refwright module may only be initialized once per interpreter process");
    return nullptr;
  }
  PyRef module(PyModule_Create2(&g_module_def, 3));
  if (!module) return nullptr;
  if (!add_function(module.get(), &g_migrate_project_def)) return nullptr;
  if (!add_function(module.get(), &g_cli_main_def)) return nullptr;
  if (g_panic_type == nullptr) {
    g_panic_type = PyErr_NewExceptionWithDoc(
        "refwright.PanicException",
        "An internal fault of refwright: a state that no input should cause.", PyExc_BaseException,
        nullptr);
    if (g_panic_type == nullptr) return nullptr;
  }
  Py_INCREF(module.get());
  g_module = module.get();
  return module.release();
}
