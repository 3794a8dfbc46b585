"""The web build's Python scripts for the tests that check them: their names have a dash, so
they are loaded from their paths rather than imported."""
import importlib.machinery
import types


def load_script(name, path):
    """The Python file at `path` as a module called `name`."""
    loader = importlib.machinery.SourceFileLoader(name, str(path))
    module = types.ModuleType(name)
    module.__file__ = str(path)
    loader.exec_module(module)
    return module
