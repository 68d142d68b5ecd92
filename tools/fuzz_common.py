"""Shared by tools/run-fuzz-smoke and tools/run-fuzz-campaign: the target table, building the
fuzz tree, and reading libFuzzer's statistics."""
import os, re, subprocess, sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FUZZ = ROOT / "tests" / "fuzz"
BUILD = ROOT / "build" / "fuzz"
WORK = ROOT / "build" / "fuzz-work"


def targets():
    """[(name, settings dict)] in the order of tests/fuzz/targets.conf."""
    out = []
    for line in (FUZZ / "targets.conf").read_text(encoding="utf-8").splitlines():
        line = line.split("#", 1)[0].split()
        if not line:
            continue
        settings = dict(word.split("=", 1) for word in line[1:])
        out.append((line[0], settings))
    return out


def binary(name):
    return BUILD / "tests" / "fuzz" / ("fuzz_" + name)


def build(names):
    """Configures (once) and builds the fuzz tree; returns False with the log shown on failure."""
    BUILD.mkdir(parents=True, exist_ok=True)
    log = BUILD / "build.log"
    with open(log, "w") as f:
        if subprocess.call([str(ROOT / "tools" / "build-pcre-fuzz.sh")], stdout=f, stderr=f) != 0:
            sys.stderr.write(log.read_text()[-20000:])
            return False
        if not (BUILD / "Makefile").exists():
            rc = subprocess.call(["cmake", "-S", str(ROOT), "-B", str(BUILD), "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                                  "-DCMAKE_C_COMPILER=clang", "-DCMAKE_CXX_COMPILER=clang++", "-DTDW_FUZZ=ON",
                                  "-DCMAKE_RULE_MESSAGES=OFF", "--log-level=WARNING"], stdout=f, stderr=f)
            if rc != 0:
                sys.stderr.write(log.read_text())
                return False
        jobs = os.environ.get("JOBS", str(min(os.cpu_count() or 2, 4)))
        cmd = ["nice", "-n", "10", "cmake", "--build", str(BUILD), "-j" + jobs]
        for n in names:
            cmd += ["--target", "fuzz_" + n]
        rc = subprocess.call(cmd, stdout=f, stderr=f)
    if rc != 0:
        sys.stderr.write(log.read_text()[-20000:])
        return False
    return True


def fuzzer_flags(name, settings):
    flags = ["-max_len=" + settings.get("max_len", "4096"), "-timeout=" + settings.get("timeout", "10"),
             "-rss_limit_mb=" + settings.get("rss_limit_mb", "2048"), "-detect_leaks=" + settings.get("leaks", "1"),
             "-print_final_stats=1"]
    if "close_fd" in settings:
        flags.append("-close_fd_mask=" + settings["close_fd"])
    if "dict" in settings:
        flags.append("-dict=" + str(FUZZ / settings["dict"]))
    return flags


def sanitizer_env(settings=None):
    """The sanitizers' settings; a target's asan= setting adds options (":"-separated)."""
    leaks = settings.get("leaks", "1") if settings else "1"
    asan = f"detect_leaks={leaks}:abort_on_error=1:allocator_may_return_null=1"
    if settings and settings.get("asan"):
        asan += ":" + settings["asan"]
    return dict(os.environ, ASAN_OPTIONS=asan, UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1")


STAT = re.compile(r"^stat::(\w+):\s+(\d+)", re.M)
COV = re.compile(r"\bcov: (\d+) ft: (\d+) corp: (\d+)")


def read_stats(text):
    """Final statistics of one libFuzzer run: executions, peak RSS, and the last coverage line."""
    stats = {k: int(v) for k, v in STAT.findall(text)}
    cov = COV.findall(text)
    if cov:
        stats["cov"], stats["ft"], stats["corp"] = (int(x) for x in cov[-1])
    return stats
