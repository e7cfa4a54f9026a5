#!/usr/bin/env python3
"""End-to-end checks of the real program in a real window.

Starts one Xvfb server, then runs the game once per start screen (each in its
own data and runtime directory), lets it draw for a while, sends SIGTERM and
checks that it ended cleanly: status 0, the geometry line, a settings file and
no crash report. The start screens are the ones the program itself names in
the usage line it prints for an unknown VELMORANDINE_SCREEN (that run is
checked the same way). Also checks that a second copy is refused with status 0
and that its window answers Return, a click on OK and SIGTERM, that without
any display the game says so and ends before it touches a file, that a save
file the player may not read is named to him and kept, and that what is
played while the saves cannot be written is kept once they can.

Usage: run_game_test.py <path to velmorandine> [screens | copies | saves | chest]...
  screens: every start screen; copies: the second copy, its window, a closed
  standard output, no display, one window kept from the start and an
  unreadable save; saves: a battle won in a folder the game may not write,
  a save refused by a file-size limit, and SIGTERM once a failed save can
  go through again, played by pointer and keys (it needs the probe named by
  VEL_SAVE_PROBE, and libXtst to send the input); chest: a won coin toss's
  chest found again after the game was killed as it opened (the same needs).
  All when none is named. Ends with 1 when a check fails, else with 77 when
  one could not run on this machine (CTest counts that a skip), else with 0.
"""
import ctypes
import os
import pwd
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from concurrent.futures import ThreadPoolExecutor

UNKNOWN_SCREEN = "no-such-screen"
# The status that tells CTest (SKIP_RETURN_CODE) that a check could not run
# on this machine: neither a pass nor a failure.
SKIP_STATUS = 77
CATALOGUES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "platform", "lang")
RUN_SECONDS = 1.0
START_TIMEOUT = 60.0


class Skipped(str):
    """The result of a check that cannot run here: why not."""


def skipped(why):
    print(f"{why}, not checked")
    return Skipped(why)


def display_taken(display):
    return os.path.exists(f"/tmp/.X11-unix/X{display}") or os.path.exists(f"/tmp/.X{display}-lock")


def unused_display():
    return next(d for d in range(400, 500) if not display_taken(d))


def start_xvfb():
    """An Xvfb of this run's own: the server picks a free display number
    itself and names it once it accepts clients, so runs side by side never
    share one. -noreset: by default the server resets when its last client
    leaves and refuses the next game that connects meanwhile."""
    xvfb = shutil.which("Xvfb")
    if not xvfb:
        return None, None
    read, write = os.pipe()
    proc = subprocess.Popen([xvfb, "-displayfd", str(write), "-screen", "0", "1600x1000x24",
                             "-nolisten", "tcp", "-noreset"],
                            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    if not number.isdigit():
        proc.kill()
        proc.wait()
        return None, None
    return proc, ":" + number


def game_env(root, display):
    env = dict(os.environ)
    for sub in ("data", "runtime"):
        os.makedirs(os.path.join(root, sub), exist_ok=True)
    env["XDG_DATA_HOME"] = os.path.join(root, "data")
    env["XDG_RUNTIME_DIR"] = os.path.join(root, "runtime")
    # The single-instance locks in stand-ins for the home and /tmp, inside
    # the run's own folder: the checks never meet the player's locks, nor
    # leave a folder of theirs in /tmp.
    lock_home, lock_tmp = os.path.join(root, "lock-home"), os.path.join(root, "tmp")
    os.makedirs(lock_home, mode=0o700, exist_ok=True)
    os.makedirs(lock_tmp, exist_ok=True)
    os.chmod(lock_tmp, 0o1777)
    env["VELMORANDINE_LOCK_HOME"] = lock_home
    env["VELMORANDINE_LOCK_TMP"] = lock_tmp
    env["HOME"] = root
    env["SDL_AUDIODRIVER"] = "dummy"
    env["LANGUAGE"] = "en"
    env.pop("VELMORANDINE_SCREEN", None)
    if display:
        env["DISPLAY"] = display
        env.pop("SDL_VIDEODRIVER", None)
    else:
        env["SDL_VIDEODRIVER"] = "dummy"
    return env


def wait_for_window(proc):
    """Reads standard output up to the renderer report; None when it never comes."""
    head = ""
    deadline = time.monotonic() + START_TIMEOUT
    while time.monotonic() < deadline:
        line = proc.stdout.readline()
        if not line:
            return None
        head += line
        if line.startswith("[video] zur Wahl:"):
            return head
    return None


def run_screen(game, display, screen, usage=None):
    """Runs one start screen; returns a problem text or None. With a usage
    list, the usage line's names are appended to it (an unknown name)."""
    root = tempfile.mkdtemp(prefix="velmorandine-e2e-")
    try:
        env = game_env(root, display)
        if screen:
            env["VELMORANDINE_SCREEN"] = screen
        proc = subprocess.Popen([game], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        # Wait until the window is up (a loaded machine can take a while to
        # start the program), then let it run its frame loop.
        head = wait_for_window(proc)
        if head is None:
            proc.kill()
            out, err = proc.communicate()
            return f"{screen or 'splash'}: no window within {START_TIMEOUT} s\n{out}{err}"
        time.sleep(RUN_SECONDS)
        if proc.poll() is not None:
            out, err = proc.communicate()
            return f"{screen or 'splash'}: ended early with {proc.returncode}\n{head}{out}{err}"
        proc.send_signal(signal.SIGTERM)
        try:
            out, err = proc.communicate(timeout=10)
            out = head + out
        except subprocess.TimeoutExpired:
            proc.kill()
            return f"{screen or 'splash'}: did not end after SIGTERM"
        problems = []
        if proc.returncode != 0:
            problems.append(f"exit status {proc.returncode}")
        if "[fenster] sichere " not in out:
            problems.append("no '[fenster] sichere' line")
        if not os.path.isfile(os.path.join(root, "data", "Velmorandine", "settings.dat")):
            problems.append("no settings.dat")
        for d in ("runtime", os.path.join("data", "Velmorandine")):
            if os.path.exists(os.path.join(root, d, "Velmorandine_crash.txt")):
                problems.append("a crash report was written")
        usage_lines = [l for l in err.splitlines() if l.startswith("VELMORANDINE_SCREEN:")]
        if usage is None and usage_lines:
            problems.append("the start screen was not recognised")
        if usage is not None:
            if len(usage_lines) != 1:
                problems.append("no usage line for an unknown start screen")
            else:
                usage.extend(usage_lines[0].split(":", 1)[1].split())
        if problems:
            return f"{screen or 'splash'}: " + ", ".join(problems) + f"\n--- stdout\n{out}--- stderr\n{err}"
        return None
    finally:
        shutil.rmtree(root, ignore_errors=True)


def catalogue_text(key, lang="en"):
    """The text of a translation key in a language, as the game shows it."""
    with open(os.path.join(CATALOGUES, lang + ".txt"), encoding="utf-8") as f:
        for line in f:
            name, sep, text = line.partition(" = ")
            if sep and name.strip() == key:
                text = text.rstrip("\n")
                return re.sub(r"\\(.)", lambda m: "\n" if m.group(1) == "n" else m.group(1), text)
    raise KeyError(key)


def second_instance(game, display):
    root = tempfile.mkdtemp(prefix="velmorandine-e2e-")
    try:
        env = game_env(root, display)
        first = subprocess.Popen([game], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        if wait_for_window(first) is None:
            first.kill()
            return "second instance: the first copy never opened its window"
        # The refusal shows a window of its own; without a display it cannot block.
        env2 = dict(env)
        env2["SDL_VIDEODRIVER"] = "dummy"
        env2.pop("DISPLAY", None)
        second = subprocess.run([game], env=env2, capture_output=True, text=True, timeout=20)
        first.send_signal(signal.SIGTERM)
        first.communicate(timeout=10)
        if second.returncode != 0:
            return f"second instance: exit status {second.returncode}"
        refusal = catalogue_text("app.alreadyRunning")
        if refusal not in second.stderr.splitlines():
            return f"second instance: the refusal {refusal!r} is not a line of standard error: {second.stderr!r}"
        return None
    finally:
        shutil.rmtree(root, ignore_errors=True)


def closed_stdout(game, display):
    """A game whose standard output is a closed pipe still ends cleanly and
    saves its settings."""
    root = tempfile.mkdtemp(prefix="velmorandine-e2e-")
    try:
        env = game_env(root, display)
        proc = subprocess.Popen([game], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if wait_for_window(proc) is None:
            proc.kill()
            proc.communicate()
            return "closed stdout: no window"
        proc.stdout.close()
        time.sleep(0.3)
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
            return "closed stdout: did not end after SIGTERM"
        err = proc.stderr.read()
        problems = []
        if proc.returncode != 0:
            problems.append(f"exit status {proc.returncode}")
        if not os.path.isfile(os.path.join(root, "data", "Velmorandine", "settings.dat")):
            problems.append("no settings.dat")
        return "closed stdout: " + ", ".join(problems) + f"\n{err}" if problems else None
    finally:
        shutil.rmtree(root, ignore_errors=True)


NOBODY = 65534


def as_player(game):
    """Popen arguments that run the game as an ordinary user where the tests
    run as root (root reads and writes everything); None where that user
    cannot reach the game, as in a build under a folder private to root."""
    if os.geteuid() != 0:
        return {}
    reach = subprocess.run(["test", "-x", game], user=NOBODY, group=NOBODY, extra_groups=[])
    return {"user": NOBODY, "group": NOBODY, "extra_groups": []} if reach.returncode == 0 else None


def unreadable_save(game):
    """A progress file the player may not read (left owned by another user)
    is named to the player at start, in the player's language, and stays as
    it was through the whole session. Its notice stands in the game's window
    (the headless harness checks how it is answered); its text goes to
    standard error too."""
    player = as_player(game)
    if player is None:
        return skipped("unreadable save: an ordinary user cannot reach the game here")
    root = tempfile.mkdtemp(prefix="velmorandine-e2e-")
    try:
        env = game_env(root, None)
        env["LANGUAGE"] = "de"
        data = os.path.join(root, "data", "Velmorandine")
        os.makedirs(data)
        saves = os.path.join(data, "saves.dat")
        content = b"JSCH" + bytes(range(60))
        with open(saves, "wb") as f:
            f.write(content)
        os.chmod(saves, 0)
        if player:
            # The game runs as a player who does not own this file, in
            # directories that are his.
            for d, dirs, files in os.walk(root):
                for path in [d] + [os.path.join(d, n) for n in dirs + files]:
                    if path != saves:
                        os.chown(path, NOBODY, NOBODY)
        proc = subprocess.Popen([game], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                **player)
        if wait_for_window(proc) is None:
            proc.kill()
            out, err = proc.communicate()
            return f"unreadable save: no window\n{out}{err}"
        time.sleep(0.3)
        proc.send_signal(signal.SIGTERM)
        try:
            out, err = proc.communicate(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
            return "unreadable save: did not end after SIGTERM"
        problems = []
        if proc.returncode != 0:
            problems.append(f"exit status {proc.returncode}")
        told = catalogue_text("app.saveUnreadable", "de").replace("{{files}}", saves)
        if told not in err:
            problems.append(f"the player is not told, in German, that {saves} cannot be read")
        mode = os.stat(saves).st_mode & 0o777
        os.chmod(saves, 0o600)
        with open(saves, "rb") as f:
            if f.read() != content or mode != 0:
                problems.append("the unreadable file was changed")
        if os.path.exists(saves + ".manipuliert"):
            problems.append("the unreadable file was set aside")
        return "unreadable save: " + ", ".join(problems) + f"\n{err}" if problems else None
    finally:
        shutil.rmtree(root, ignore_errors=True)


def within(seconds, check, every=0.1):
    """Whether check() comes true within the time, asked every `every` s."""
    deadline = time.monotonic() + seconds
    while not check():
        if time.monotonic() > deadline:
            return False
        time.sleep(every)
    return True


def alive(pid):
    try:
        os.kill(pid, 0)
    except OSError:
        return False
    with open(f"/proc/{pid}/stat") as f:  # a zombie is as good as gone
        return f.read().split(") ", 1)[1][0] != "Z"


class _TextProperty(ctypes.Structure):
    _fields_ = [("value", ctypes.c_void_p), ("encoding", ctypes.c_ulong), ("format", ctypes.c_int),
                ("nitems", ctypes.c_ulong)]


_X_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
_ignore_x_errors = _X_ERROR_HANDLER(lambda display, event: 0)


def xlib():
    """libX11 (which SDL itself loads), or None when it cannot be loaded.
    Xlib's own error handler ends the process: a window that another program
    destroys between listing it and asking for its title (a refusal window going
    away) must make that one request fail, not the whole test."""
    try:
        x = ctypes.CDLL("libX11.so.6")
    except OSError:
        return None
    x.XSetErrorHandler.restype = ctypes.c_void_p
    x.XSetErrorHandler.argtypes = [_X_ERROR_HANDLER]
    x.XSetErrorHandler(_ignore_x_errors)
    return x


def top_level_windows(display):
    """The display's top-level windows as {id: title}; None when libX11
    cannot be used. A window gone before its title is read has none."""
    x = xlib()
    if x is None:
        return None
    window = ctypes.c_ulong
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = window
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XQueryTree.argtypes = [ctypes.c_void_p, window, ctypes.POINTER(window), ctypes.POINTER(window),
                             ctypes.POINTER(ctypes.POINTER(window)), ctypes.POINTER(ctypes.c_uint)]
    x.XGetWMName.argtypes = [ctypes.c_void_p, window, ctypes.POINTER(_TextProperty)]
    x.XFree.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    d = x.XOpenDisplay(display.encode())
    if not d:
        return None
    try:
        root, parent = window(), window()
        children, count = ctypes.POINTER(window)(), ctypes.c_uint()
        if not x.XQueryTree(d, x.XDefaultRootWindow(d), ctypes.byref(root), ctypes.byref(parent),
                            ctypes.byref(children), ctypes.byref(count)):
            return None
        found = {}
        for i in range(count.value):
            name = _TextProperty()
            title = ""
            if x.XGetWMName(d, children[i], ctypes.byref(name)) and name.value:
                title = ctypes.string_at(name.value, name.nitems).decode("utf-8", "replace")
                x.XFree(name.value)
            found[children[i]] = title
        if children:
            x.XFree(children)
        return found
    finally:
        x.XCloseDisplay(d)


class _WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


IS_VIEWABLE = 2


def shown_windows(display, among):
    """Of the top-level windows `among`, those shown on the display, as
    {id: (x, y, width, height)} on the screen (no window manager reparents
    them under Xvfb)."""
    x = xlib()
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_WindowAttributes)]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    d = x.XOpenDisplay(display.encode())
    if not d:
        return {}
    try:
        shown = {}
        for w in among:
            a = _WindowAttributes()
            if x.XGetWindowAttributes(d, w, ctypes.byref(a)) and a.map_state == IS_VIEWABLE:
                shown[w] = (a.x, a.y, a.width, a.height)
        return shown
    finally:
        x.XCloseDisplay(d)


# Where the refusal's OK lies above its window's bottom edge: the dialog's
# margin, its bottom padding and half the button's height.
OK_ABOVE_BOTTOM = 32 + 20 + 46 // 2


def refusal_window(game, display):
    """A refused second copy tells the player in a small window of its own,
    drawn by the game, over the first copy's. SIGTERM ends it at once, window
    and all; Return answers it, and so does a click on its OK, even one the
    moment the window shows, while a click on its text does not. Every way
    it ends with status 0 and the refusal on standard error."""
    if xlib() is None:
        return skipped("refusal window: libX11 not loadable")
    player = _Input(display)
    if player.d is None:
        return skipped("refusal window: libXtst not loadable")
    root = tempfile.mkdtemp(prefix="velmorandine-e2e-")
    first = None
    try:
        env = game_env(root, display)
        first = subprocess.Popen([game], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        if wait_for_window(first) is None:
            return "refusal window: the first copy never opened its window"
        refusal = catalogue_text("app.alreadyRunning")
        problems = []
        # A click on OK the moment the window shows is the answer too: the
        # window is not made anew under it, and the click that focuses it
        # counts. Several, as each one is a race.
        early = "a click on OK as it shows"
        for answer in ("SIGTERM", "Return", "a click on OK") + (early,) * 6:
            before = set(top_level_windows(display) or {})
            second = subprocess.Popen([game], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            window = {}

            def its_window():
                window.update(shown_windows(display, set(top_level_windows(display) or {}) - before))
                return bool(window) or second.poll() is not None

            if not within(20.0, its_window, 0.002 if answer == early else 0.1) or not window:
                second.kill()
                problems.append(f"{answer}: no window of the refused copy ({second.wait()})")
                continue
            wid, (x, y, w, h) = next(iter(window.items()))
            ok_x, ok_y = x + w // 2, y + h - OK_ABOVE_BOTTOM
            if answer == early:
                player.click(ok_x, ok_y, rest=0)
            elif answer == "SIGTERM":
                time.sleep(0.3)
                second.send_signal(signal.SIGTERM)
            elif answer == "Return":
                time.sleep(0.3)
                player.click(x + w // 2, y + h // 2)
                time.sleep(0.5)
                if second.poll() is not None:
                    problems.append("a click on the text answered the refusal")
                player.keys("Return")
            else:
                time.sleep(0.3)
                player.click(ok_x, ok_y)
            try:
                _, err = second.communicate(timeout=3 if answer == "SIGTERM" else 5)
            except subprocess.TimeoutExpired:
                second.kill()
                second.communicate()
                problems.append(f"{answer} did not end the refused copy")
                continue
            if second.returncode != 0:
                problems.append(f"{answer}: exit status {second.returncode}")
            if refusal not in err.splitlines():
                problems.append(f"{answer}: the refusal is not a line of standard error: {err!r}")
            if not within(3.0, lambda: wid not in (top_level_windows(display) or {})):
                problems.append(f"{answer}: the window outlived the refused copy")
        return "refusal window: " + ", ".join(problems) if problems else None
    finally:
        player.close()
        if first:
            first.send_signal(signal.SIGTERM)
            first.communicate(timeout=10)
        shutil.rmtree(root, ignore_errors=True)


class _XEvent(ctypes.Structure):
    """The head that XMapEvent, XUnmapEvent and XDestroyWindowEvent share,
    padded to the size of the XEvent union."""
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("pad", ctypes.c_long * 18)]


MAP_NOTIFY, UNMAP_NOTIFY, DESTROY_NOTIFY = 19, 18, 17
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


def one_window(game, display):
    """The game opens one window and keeps it: from its start past its first
    frames exactly one top-level window is mapped, and none it mapped is
    unmapped or destroyed (the renderer must not make the window anew, which
    a player sees as the window vanishing and coming back)."""
    x = xlib()
    if x is None:
        return skipped("one window: libX11 not loadable")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XPending.argtypes = [ctypes.c_void_p]
    x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_XEvent)]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    d = x.XOpenDisplay(display.encode())
    if not d:
        return "one window: the display could not be opened"
    root = tempfile.mkdtemp(prefix="velmorandine-e2e-")
    try:
        x.XSelectInput(d, x.XDefaultRootWindow(d), SUBSTRUCTURE_NOTIFY_MASK)
        x.XSync(d, 0)
        proc = subprocess.Popen([game], env=game_env(root, display), stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, text=True)
        if wait_for_window(proc) is None:
            proc.kill()
            proc.communicate()
            return "one window: no window"
        time.sleep(0.5)
        x.XSync(d, 0)
        events = []
        e = _XEvent()
        while x.XPending(d):
            x.XNextEvent(d, ctypes.byref(e))
            if e.type in (MAP_NOTIFY, UNMAP_NOTIFY, DESTROY_NOTIFY):
                events.append((e.type, e.window))
        proc.send_signal(signal.SIGTERM)
        proc.communicate(timeout=10)
        mapped = [w for t, w in events if t == MAP_NOTIFY]
        lost = [w for t, w in events if t in (UNMAP_NOTIFY, DESTROY_NOTIFY) and w in mapped]
        if len(mapped) != 1 or lost:
            names = {MAP_NOTIFY: "mapped", UNMAP_NOTIFY: "unmapped", DESTROY_NOTIFY: "destroyed"}
            return "one window: " + ", ".join(f"{names[t]} {w:#x}" for t, w in events)
        return None
    finally:
        x.XCloseDisplay(d)
        shutil.rmtree(root, ignore_errors=True)


class _Lines:
    """The lines a stream of the game writes, read as they come."""

    def __init__(self, stream):
        self.lines = []
        self._thread = threading.Thread(target=self._read, args=(stream,), daemon=True)
        self._thread.start()

    def _read(self, stream):
        for line in stream:
            self.lines.append(line)

    def text(self):
        return "".join(self.lines)

    def wait_for(self, pattern, seconds):
        """The first match of the pattern within the time, else None."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            found = re.search(pattern, self.text(), re.M)
            if found:
                return found
            time.sleep(0.05)
        return None


class _Input:
    """Pointer and keys as a player's, through the X server's test extension."""

    def __init__(self, display):
        self.x = xlib()
        try:
            self.xtst = ctypes.CDLL("libXtst.so.6")
        except OSError:
            self.xtst = None
        if self.x is None or self.xtst is None:
            self.d = None
            return
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x.XStringToKeysym.restype = ctypes.c_ulong
        self.x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.d = self.x.XOpenDisplay(display.encode())

    def close(self):
        if self.d:
            self.x.XCloseDisplay(self.d)
            self.d = None

    def click(self, x, y, rest=0.15):
        # The pointer comes to rest before the press, as a hand's does.
        self.xtst.XTestFakeMotionEvent(self.d, -1, x, y, 0)
        self.x.XFlush(self.d)
        time.sleep(rest)
        self.xtst.XTestFakeButtonEvent(self.d, 1, 1, 0)
        self.x.XFlush(self.d)
        time.sleep(0.08)
        self.xtst.XTestFakeButtonEvent(self.d, 1, 0, 0)
        self.x.XFlush(self.d)

    def keys(self, *names):
        """Presses the keys in order and lets them go in reverse (Control_L, q: Ctrl+Q)."""
        codes = [self.x.XKeysymToKeycode(self.d, self.x.XStringToKeysym(n.encode())) for n in names]
        for c in codes:
            self.xtst.XTestFakeKeyEvent(self.d, c, 1, 0)
            self.x.XFlush(self.d)
            time.sleep(0.05)
        for c in reversed(codes):
            self.xtst.XTestFakeKeyEvent(self.d, c, 0, 0)
            self.x.XFlush(self.d)
            time.sleep(0.05)


def probe_lines(probe, *args):
    out = subprocess.run([probe] + list(args), capture_output=True, text=True, timeout=30)
    if out.returncode != 0:
        raise RuntimeError(f"{probe} {' '.join(args)}: {out.stderr}")
    return {line.split(" ", 1)[0]: line.split(" ", 1)[1] if " " in line else "" for line in out.stdout.splitlines()}


class _MapSession:
    """A data folder prepared by the probe with a run on the map; start()
    opens the game there in a real window and takes its pointer and keys."""

    def __init__(self, label, display):
        self.label = label
        self.probe = os.environ.get("VEL_SAVE_PROBE")
        self.player = _Input(display) if self.probe and display else None
        self.root = self.data = self.at = self.proc = self.out = self.err = None
        self.left = self.top = 0

    def missing(self):
        """Why the check cannot run here, or None."""
        if not self.probe:
            return "VEL_SAVE_PROBE not set"
        if self.player is None:
            return "no display"
        if self.player.d is None:
            return "libX11 or libXtst not loadable"
        return None

    def prepare(self, display):
        self.root = tempfile.mkdtemp(prefix="velmorandine-e2e-")
        self.env = game_env(self.root, display)
        self.env["VELMORANDINE_SCREEN"] = "map"
        self.data = os.path.join(self.root, "data", "Velmorandine")
        os.makedirs(self.data)
        self.at = probe_lines(self.probe, "prepare", self.data)

    def point(self, name):
        x, y = (int(v) for v in self.at[name].split())
        return self.left + x, self.top + y

    def show(self):
        return probe_lines(self.probe, "show", self.data)

    def start(self, game, **popen):
        """None once the window stands; else what went wrong."""
        self.proc = subprocess.Popen([game], env=self.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     text=True, **popen)
        if wait_for_window(self.proc) is None:
            self.proc.kill()
            out, err = self.proc.communicate()
            return f"{self.label}: no window (status {self.proc.returncode})\n{out}{err}"
        self.out, self.err = _Lines(self.proc.stdout), _Lines(self.proc.stderr)
        placed = self.out.wait_for(r"Fenster (\d+)x(\d+) bei (-?\d+),(-?\d+)", 20)
        if not placed or placed.group(1, 2) != ("1280", "720"):
            return f"{self.label}: the window is not 1280x720 as stored\n{self.out.text()}"
        self.left, self.top = int(placed.group(3)), int(placed.group(4))
        time.sleep(1.0)
        return None

    def result(self, problems):
        """The problems and the game's standard error, or None."""
        left_over = [n for n in os.listdir(self.data) if n.endswith(".neu")]
        if left_over:
            problems.append(f"temporary files left: {left_over}")
        return f"{self.label}: " + ", ".join(problems) + f"\n{self.err.text()}" if problems else None

    def close(self):
        if self.player:
            self.player.close()
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        if self.root:
            shutil.rmtree(self.root, ignore_errors=True)


def withhold_data_folder(session, player):
    """The data folder becomes one the game may not write: run as a player
    (`player` names one), everything is his but the data folder, which
    stays root's; run as the owner, the folder is made read-only."""
    if player:
        for d, dirs, files in os.walk(session.root):
            for path in [d] + [os.path.join(d, n) for n in dirs + files]:
                if not path.startswith(session.data):
                    os.chown(path, NOBODY, NOBODY)
    else:
        os.chmod(session.data, 0o555)


def give_back_data_folder(session, player):
    """The game may write its data folder again."""
    if player:
        for d, _, files in os.walk(session.data):
            for path in [d] + [os.path.join(d, n) for n in files]:
                os.chown(path, NOBODY, NOBODY)
    else:
        os.chmod(session.data, 0o755)


def unwritable_folder(game, display):
    """The game starts on a data folder it may not write. Entering a battle
    node fails to save: the notice comes, in the player's language, once;
    the battle is won all the same. The folder is given back, one more step
    on the map saves, and Ctrl+Q ends the game at once, nothing being left
    unsaved: what the files then hold is all that was played."""
    player = as_player(game)
    if player is None:
        return skipped("unwritable folder: an ordinary user cannot reach the game here")
    session = _MapSession("unwritable folder", display)
    if session.missing():
        session.close()
        return skipped(f"unwritable folder: {session.missing()}")
    try:
        session.prepare(display)
        data = session.data
        battle_id, next_id = session.at["ids"].split()
        gold_before = float(session.show()["gold"])

        as_user = player  # who runs the game; `player` then sends its input
        withhold_data_folder(session, as_user)
        failed = session.start(game, **as_user)
        if failed:
            return failed
        player, proc, err = session.player, session.proc, session.err

        notice = catalogue_text("app.saveFailed").replace("{{file}}", os.path.join(data, "run.dat"))
        notice = notice.replace("{{reason}}", catalogue_text("app.saveReasonDenied"))
        player.click(*session.point("battle"))
        if not within(10, lambda: notice in err.text()):
            return f"unwritable folder: entering the battle told nothing\n{err.text()}"
        # The notice came by itself: it takes no key until it has stood a
        # moment, as a player reads it.
        time.sleep(1.0)
        player.keys("Return")
        # The victory's save fails too (the progress first): then the battle
        # is over.
        victory = "saves.dat konnte nicht gespeichert werden"
        for _ in range(60):
            if victory in err.text():
                break
            player.click(*session.point("attack"))
            time.sleep(0.5)
        else:
            return f"unwritable folder: the battle did not end\n{err.text()}"
        time.sleep(2.0)  # the reward screen
        if err.text().count(notice) != 1:
            return f"unwritable folder: the notice was not told exactly once\n{err.text()}"

        give_back_data_folder(session, as_user)
        player.keys("Return")  # the reward screen: back to the map
        time.sleep(1.5)
        player.click(*session.point("next"))
        time.sleep(1.5)
        player.keys("Control_L", "q")
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            return f"unwritable folder: Ctrl+Q did not end the game\n{err.text()}"
        problems = []
        if proc.returncode != 0:
            problems.append(f"exit status {proc.returncode}")
        kept = session.show()
        if not float(kept["gold"]) > gold_before:
            problems.append(f"the victory's gold is lost ({kept['gold']})")
        if battle_id not in kept["cleared"].split():
            problems.append(f"the won node is not cleared ({kept['cleared']})")
        if kept["pos"] != next_id:
            problems.append(f"the step after the victory is lost (the party stands on {kept['pos']})")
        return session.result(problems)
    finally:
        session.close()


def file_size_limit(game, display):
    """The game starts under a file-size limit of 0, as a shell's ulimit may
    leave it: no save can grow a file. Entering a battle node tells the
    player so instead of ending the game; Ctrl+Q then asks before anything
    is lost, and Return answers Stay: the game goes on. SIGTERM ends it
    after a last try that fails too, and the files are as they were."""
    session = _MapSession("file-size limit", display)
    if session.missing():
        session.close()
        return skipped(f"file-size limit: {session.missing()}")
    try:
        session.prepare(display)
        before = session.show()

        def no_growth():
            resource.setrlimit(resource.RLIMIT_FSIZE, (0, 0))

        failed = session.start(game, preexec_fn=no_growth)
        if failed:
            return failed
        player, proc, err = session.player, session.proc, session.err

        title = catalogue_text("app.saveFailedTitle")
        player.click(*session.point("battle"))
        if not within(10, lambda: title in err.text() or proc.poll() is not None):
            return f"file-size limit: entering the battle told nothing\n{err.text()}"
        if proc.poll() is not None:
            return f"file-size limit: the game ended (status {proc.returncode}) instead of telling\n{err.text()}"
        time.sleep(1.0)
        player.keys("Return")  # the notice read
        time.sleep(0.5)
        player.keys("Control_L", "q")
        question = catalogue_text("app.quitUnsavedTitle")
        if not within(10, lambda: question in err.text()):
            return f"file-size limit: Ctrl+Q did not ask\n{err.text()}"
        time.sleep(1.0)
        if proc.poll() is not None:
            return f"file-size limit: the game ended before the question was answered\n{err.text()}"
        player.keys("Return")  # stay
        time.sleep(1.0)
        if proc.poll() is not None:
            return f"file-size limit: Return on the question ended the game unsaved\n{err.text()}"
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            return f"file-size limit: SIGTERM did not end the game\n{err.text()}"
        problems = []
        if proc.returncode != 0:
            problems.append(f"exit status {proc.returncode}")
        if session.show() != before:
            problems.append("the files on disk changed")
        return session.result(problems)
    finally:
        session.close()


def last_try_at_sigterm(game, display):
    """A save fails (the data folder is not the player's to write), the
    folder is given back, and SIGTERM ends the game before anything saves
    again: its last try writes what was played, the step onto the battle's
    node."""
    player = as_player(game)
    if player is None:
        return skipped("last try at SIGTERM: an ordinary user cannot reach the game here")
    session = _MapSession("last try at SIGTERM", display)
    if session.missing():
        session.close()
        return skipped(f"last try at SIGTERM: {session.missing()}")
    try:
        session.prepare(display)
        battle_id = session.at["ids"].split()[0]
        withhold_data_folder(session, player)
        failed = session.start(game, **player)
        if failed:
            return failed
        proc, err = session.proc, session.err
        session.player.click(*session.point("battle"))
        if not within(10, lambda: "run.dat konnte nicht gespeichert werden" in err.text()):
            return f"last try at SIGTERM: entering the battle did not fail to save\n{err.text()}"
        give_back_data_folder(session, player)
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            return f"last try at SIGTERM: SIGTERM did not end the game\n{err.text()}"
        problems = []
        if proc.returncode != 0:
            problems.append(f"exit status {proc.returncode}")
        kept = session.show()
        if kept["pos"] != battle_id:
            problems.append(f"the step onto the battle is lost (the party stands on {kept['pos']!r})")
        return session.result(problems)
    finally:
        session.close()


def owed_chest(game, display):
    """A won game's chest outlives the program. A run stands before twelve
    coin tosses; each is called heads and tossed, and Return opens the chest
    of a win (or leaves a loss). While that chest opens (or the map is back)
    the game is killed outright. The next start goes to the map, which brings
    a won chest back by itself, and Return takes it: it pays what it holds,
    once. A toss that pays nothing was lost; the next one is played."""
    session = _MapSession("owed chest", display)
    if session.missing():
        session.close()
        return skipped(f"owed chest: {session.missing()}")
    try:
        session.root = tempfile.mkdtemp(prefix="velmorandine-e2e-")
        session.env = game_env(session.root, display)
        session.env["VELMORANDINE_SCREEN"] = "map"
        session.data = os.path.join(session.root, "data", "Velmorandine")
        os.makedirs(session.data)
        session.at = probe_lines(session.probe, "chest", session.data)
        games = session.at["games"].split()
        player = session.player

        def restart(stop):
            stop()
            try:
                session.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                return f"owed chest: the game did not end\n{session.err.text()}"
            failed = session.start(game)
            if failed:
                return failed
            time.sleep(2.5)  # a chest brought back opens and shows its loot
            player.keys("Return")  # takes it; the map takes no Return
            time.sleep(0.8)
            return None

        failed = session.start(game)
        if failed:
            return failed
        paid = None
        for node in games:
            before = session.show()
            player.click(*session.point(node))
            time.sleep(1.0)
            player.click(*session.point("heads"))
            time.sleep(0.3)
            player.click(*session.point("toss"))
            time.sleep(2.27 + 0.5 + 0.8)  # the flight, then the result's moment
            player.keys("Return")  # "Open the chest", or leave a lost game
            time.sleep(0.6)  # the chest opens; its loot shows at 1.7 s
            failed = restart(session.proc.kill)
            if failed:
                return failed
            after = session.show()
            if after["gold"] != before["gold"] or after["items"] != before["items"]:
                paid = node, before, after
                break
        if paid is None:
            return session.result([f"no chest came back after any of {len(games)} tosses killed as they ended "
                                   f"(all of them lost: 1 in {2 ** len(games)})"])
        node, before, after = paid
        problems = []
        gold, items = (float(v) for v in session.at["loot-" + node].split())
        if abs(float(after["gold"]) - float(before["gold"]) - gold) > 0.5 or \
                int(after["items"]) - int(before["items"]) != items:
            problems.append(f"the chest of {node} paid {float(after['gold']) - float(before['gold']):.0f} gold and "
                            f"{int(after['items']) - int(before['items'])} items, not {gold:.0f} and {items:.0f}")
        if after["owed"]:
            problems.append(f"the chest is still owed after it was taken ({after['owed']})")
        if node not in after["cleared"].split():
            problems.append(f"the won node {node} is not cleared")
        failed = restart(lambda: session.proc.send_signal(signal.SIGTERM))
        if failed:
            return failed
        if session.show() != after:
            problems.append("a start after the chest was taken paid again or changed the run")
        session.proc.send_signal(signal.SIGTERM)
        try:
            session.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            problems.append("did not end after SIGTERM")
        return session.result(problems)
    finally:
        session.close()


def no_display(game):
    """With no display at all, or one that does not answer, the game says so
    in one line and ends with status 1 before it takes the lock or saves."""
    problems, skips = [], []
    for label, display in (("no DISPLAY", None), ("DISPLAY nowhere", ":" + str(unused_display()))):
        root = tempfile.mkdtemp(prefix="velmorandine-e2e-")
        try:
            env = game_env(root, None)
            for name in ("SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"):
                env.pop(name, None)
            if display:
                env["DISPLAY"] = display
            proc = subprocess.Popen([game], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            try:
                out, err = proc.communicate(timeout=20)
            except subprocess.TimeoutExpired:
                proc.send_signal(signal.SIGTERM)
                try:
                    out, err = proc.communicate(timeout=10)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    out, err = proc.communicate()
                # A machine with a display of another kind (the console's
                # DRM device) starts the game on it, as it should.
                driver = re.search(r"^\[video\] Treiber (\S+),", out, re.M)
                if driver and driver.group(1) not in ("offscreen", "dummy", "evdev"):
                    skips.append(skipped(f"no display: {label}: the game found the display {driver.group(1)}"))
                else:
                    problems.append(f"{label}: still running after 20 s")
                continue
            lines = out.splitlines()
            if proc.returncode != 1:
                problems.append(f"{label}: exit status {proc.returncode}")
            if len(lines) != 1 or not lines[0].startswith("[video] kein Bildschirm gefunden"):
                problems.append(f"{label}: standard output is not one line saying that no display was found: "
                                f"{out!r}")
            if err:
                problems.append(f"{label}: standard error is not empty: {err!r}")
            written = [os.path.join(d, f) for d, _, files in os.walk(root) for f in files]
            if written or os.path.exists(os.path.join(root, "data", "Velmorandine")):
                problems.append(f"{label}: files were touched: {written}")
        finally:
            shutil.rmtree(root, ignore_errors=True)
    if problems:
        return "no display: " + "; ".join(problems)
    return Skipped("; ".join(skips)) if skips else None


def start_screens(names):
    """The usage line's names as VELMORANDINE_SCREEN values: "shop[:0-4]"
    stands for the plain shop and one with a kind."""
    screens = []
    for name in names:
        if name.endswith("]") and "[:" in name:
            base = name.split("[", 1)[0]
            screens += [base, base + ":3"]
        else:
            screens.append(name)
    return screens


def start_screen_runs(game, display):
    names = []
    results = [run_screen(game, display, UNKNOWN_SCREEN, names)]
    screens = start_screens(names)
    if not screens:
        results.append("the usage line named no start screen")
    with ThreadPoolExecutor(max_workers=6) as pool:
        results += list(pool.map(lambda s: run_screen(game, display, s), [""] + screens))
    return results


def copy_runs(game, display):
    results = [no_display(game), second_instance(game, display), closed_stdout(game, display),
               unreadable_save(game)]
    if display:
        results.append(one_window(game, display))
        results.append(refusal_window(game, display))
    else:
        results.append(skipped("one window and the refusal window: no display"))
    return results


def save_runs(game, display):
    return [unwritable_folder(game, display), file_size_limit(game, display), last_try_at_sigterm(game, display)]


def chest_runs(game, display):
    return [owed_chest(game, display)]


PARTS = {"screens": start_screen_runs, "copies": copy_runs, "saves": save_runs, "chest": chest_runs}


def users_lock_places():
    """The lock places of the users the checks run the game as, in the
    system's own /tmp and home: the checks must make none of them."""
    places = [f"/tmp/velmorandine-{uid}" for uid in {os.geteuid(), NOBODY}]
    try:
        places.append(os.path.join(pwd.getpwuid(os.geteuid()).pw_dir, ".velmorandine.lock"))
    except KeyError:
        pass
    return {p for p in places if os.path.lexists(p)}


def main():
    game = sys.argv[1]
    parts = sys.argv[2:] or list(PARTS)
    if any(p not in PARTS for p in parts):
        print(f"usage: run_game_test.py GAME [{' | '.join(PARTS)}]...", file=sys.stderr)
        return 2
    there_before = users_lock_places()
    xvfb, display = start_xvfb()
    if display is None:
        print("Xvfb not available: using SDL's dummy video driver")
    results = []
    try:
        for part in parts:
            results += PARTS[part](game, display)
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
    there_after = users_lock_places()
    if there_after - there_before:
        results.append(f"the game's runs made the users' own lock places {sorted(there_after - there_before)}")
    failures = [r for r in results if r and not isinstance(r, Skipped)]
    skips = [r for r in results if isinstance(r, Skipped)]
    for f in failures:
        print("FAIL", f)
    for why in skips:
        print("SKIP", why)
    print(f"{len(results) - len(failures) - len(skips)} of {len(results)} runs clean, {len(skips)} not run here")
    if failures:
        return 1
    return SKIP_STATUS if skips else 0


if __name__ == "__main__":
    sys.exit(main())
