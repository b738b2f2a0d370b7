"""Checks for the tests' Python scripts, reported as the shell tests report
theirs: "ok: WHAT" or "FAILED: WHAT", one line each."""


class Checks:
    def __init__(self):
        self.failed = []

    def __call__(self, ok, what):
        print(("ok: " if ok else "FAILED: ") + what)
        if not ok:
            self.failed.append(what)
        return ok

    def status(self):
        """The script's exit code: 1 when a check failed."""
        return 1 if self.failed else 0
