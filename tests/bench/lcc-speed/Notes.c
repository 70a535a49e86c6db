/*
 * Notes.c - a small notes window for Windows: a list of notes on the left,
 * the text of the chosen note on the right, saved to a file beside the
 * program. The source the speed of Lcc's check is measured on
 * (scripts/measure-lcc-speed.sh): a program as a user writes one, with
 * <windows.h> and a few C runtime headers.
 */
#include <windows.h>
#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <ctype.h>
#include <time.h>

#define NOTES_CLASS "NotesWindow"
#define NOTES_TITLE "Notes"
#define MAX_NOTES 64
#define MAX_TITLE 80
/* Size of the line buffer in LoadNotes, not a limit on a note, whose text grows on the heap. */
#define MAX_TEXT 4096
#define ID_LIST 101
#define ID_EDIT 102
#define ID_NEW 201
#define ID_DELETE 202
#define ID_SAVE 203
#define ID_QUIT 204
#define LIST_WIDTH 200
#define MARGIN 4

/* Text is a heap block the note owns; KeepText, DeleteNote and WM_DESTROY free it. Title is
   derived from Text by TitleOf and has to be made again whenever Text changes. */
typedef struct Note {
  char Title[MAX_TITLE];
  char *Text;
  time_t Changed;
  BOOL Modified;
} Note;

/* Notes[0] to Notes[Count - 1] are in use. Current is the index of the note in the edit control,
   or -1 for none. The list box is unsorted and filled in array order, so its row numbers are the
   same indexes. */
typedef struct NotesState {
  Note Notes[MAX_NOTES];
  int Count;
  int Current;
  HWND List;
  HWND Edit;
  HFONT Font;
  char Path[MAX_PATH];
} NotesState;

static NotesState State;

static void Fail(HWND owner, const char *what) {
  char message[256];
  /* Read before any other call, which could replace the error code. */
  DWORD code = GetLastError();
  /* _snprintf writes no terminator when the text is cut off, so the last byte is kept back and set
     by hand. */
  _snprintf(message, sizeof message - 1, "%s failed (error %lu).", what, (unsigned long)code);
  message[sizeof message - 1] = '\0';
  MessageBoxA(owner, message, NOTES_TITLE, MB_OK | MB_ICONERROR);
}

/* The caller owns the copy and frees it; NULL when memory runs out. */
static char *CopyText(const char *text) {
  size_t length = strlen(text);
  char *copy = (char *)malloc(length + 1);
  if (copy) memcpy(copy, text, length + 1);
  return copy;
}

/* Works in place: "a \r\n" shrinks from 4 characters to 1. The cast matters because isspace must
   not be given the negative value a char above 127 may have. */
static void TrimRight(char *text) {
  size_t length = strlen(text);
  while (length > 0 && isspace((unsigned char)text[length - 1])) text[--length] = '\0';
}

/* The title of a note: its first line, at most MAX_TITLE - 1 characters. */
static void TitleOf(const char *text, char *title) {
  int i = 0;
  while (text[i] && text[i] != '\r' && text[i] != '\n' && i < MAX_TITLE - 1) {
    title[i] = text[i];
    ++i;
  }
  title[i] = '\0';
  TrimRight(title);
  /* Reached when the first line is empty or blank, even if later lines hold text. */
  if (!title[0]) strcpy(title, "(untitled)");
}

static void ProgramPath(char *path, const char *name) {
  char *slash;
  GetModuleFileNameA(NULL, path, MAX_PATH);
  slash = strrchr(path, '\\');
  /* Cuts after the last backslash, so "C:\\Apps\\Notes.exe" leaves "C:\\Apps\\" for the name to
     follow. */
  if (slash) slash[1] = '\0';
  if (strlen(path) + strlen(name) < MAX_PATH) strcat(path, name);
}

/* Notes file: each note is a line "#<time>" followed by its text lines; a
   text line that begins with '#' is written with a second '#'. */
static BOOL SaveNotes(const NotesState *state) {
  /* Binary mode, because the texts already hold CR LF and text mode would write a second CR. */
  FILE *file = fopen(state->Path, "wb");
  int i;
  if (!file) return FALSE;
  for (i = 0; i < state->Count; ++i) {
    const Note *note = &state->Notes[i];
    const char *line = note->Text;
    fprintf(file, "#%ld\r\n", (long)note->Changed);
    while (*line) {
      const char *end = strchr(line, '\n');
      /* The length takes in the line feed; a last line without one runs to the end of the text. */
      size_t length = end ? (size_t)(end - line) + 1 : strlen(line);
      if (*line == '#') fputc('#', file);
      fwrite(line, 1, length, file);
      line += length;
    }
    /* Without this break the next note's header would continue the last text line and not be found
       on loading. An empty note needs none, as its header already ends the line. */
    if (note->Text[0] && note->Text[strlen(note->Text) - 1] != '\n') fputs("\r\n", file);
  }
  /* fclose writes out what is still buffered, so a failure there also counts as a failed save. */
  return fclose(file) == 0;
}

/* realloc acts as malloc when Text is NULL. If it fails, the old block is still valid and the note
   keeps it. */
static void AppendLine(Note *note, const char *line) {
  size_t old = note->Text ? strlen(note->Text) : 0;
  size_t add = strlen(line);
  char *grown = (char *)realloc(note->Text, old + add + 1);
  if (!grown) return;
  memcpy(grown + old, line, add + 1);
  note->Text = grown;
}

static void LoadNotes(NotesState *state) {
  char line[MAX_TEXT];
  FILE *file = fopen(state->Path, "rb");
  Note *note = NULL;
  /* With no file to open, as on a first start, the list simply stays empty. */
  if (!file) return;
  while (fgets(line, sizeof line, file)) {
    /* One '#' starts a note, two are text: "##tag" goes to the branch below and is stored as
       "#tag". Text before the first header is dropped, since note is still NULL. */
    if (line[0] == '#' && line[1] != '#') {
      if (state->Count == MAX_NOTES) break;
      note = &state->Notes[state->Count++];
      memset(note, 0, sizeof *note);
      note->Changed = (time_t)strtol(line + 1, NULL, 10);
      note->Text = CopyText("");
    } else if (note) {
      AppendLine(note, line[0] == '#' ? line + 1 : line);
    }
  }
  fclose(file);
  /* Titles come last because a note's first line is known only after its text has been appended. */
  for (note = state->Notes; note < state->Notes + state->Count; ++note) TitleOf(note->Text, note->Title);
}

static void FillList(NotesState *state) {
  int i;
  SendMessageA(state->List, LB_RESETCONTENT, 0, 0);
  for (i = 0; i < state->Count; ++i) {
    /* Enough for the longest entry: 2 for the mark, 79 for the title, 2 spaces and 12 for the
       stamp make 95 of 112 bytes. */
    char entry[MAX_TITLE + 32];
    struct tm *when = localtime(&state->Notes[i].Changed);
    char stamp[24] = "";
    if (when) strftime(stamp, sizeof stamp, "%d.%m. %H:%M", when);
    _snprintf(entry, sizeof entry - 1, "%s%s  %s", state->Notes[i].Modified ? "* " : "", state->Notes[i].Title, stamp);
    entry[sizeof entry - 1] = '\0';
    SendMessageA(state->List, LB_ADDSTRING, 0, (LPARAM)entry);
  }
  /* Emptying the list lost the selection, so it is set again. LB_SETCURSEL sends no LBN_SELCHANGE,
     so this does not come back into NotesProc as a choice. */
  if (state->Current >= 0) SendMessageA(state->List, LB_SETCURSEL, (WPARAM)state->Current, 0);
}

/* Takes the edit control's text into the current note. */
static void KeepText(NotesState *state) {
  Note *note;
  int length;
  char *text;
  /* Without an edit the note keeps its time and mark, so merely looking at a note does not make it
     changed. */
  if (state->Current < 0 || !SendMessageA(state->Edit, EM_GETMODIFY, 0, 0)) return;
  note = &state->Notes[state->Current];
  length = GetWindowTextLengthA(state->Edit);
  text = (char *)malloc((size_t)length + 1);
  /* The old text is freed only once the new block exists; on failure the note and the control's
     modify flag stay as they were. */
  if (!text) return;
  GetWindowTextA(state->Edit, text, length + 1);
  free(note->Text);
  note->Text = text;
  note->Changed = time(NULL);
  note->Modified = TRUE;
  TitleOf(text, note->Title);
  SendMessageA(state->Edit, EM_SETMODIFY, FALSE, 0);
}

/* Overwrites the edit control without saving it, so callers that want the typed text call KeepText
   first. Clearing the modify flag at the end makes it stand for the user's typing alone. */
static void ShowNote(NotesState *state, int index) {
  state->Current = index;
  SetWindowTextA(state->Edit, index >= 0 ? state->Notes[index].Text : "");
  EnableWindow(state->Edit, index >= 0);
  SendMessageA(state->Edit, EM_SETMODIFY, FALSE, 0);
}

static void NewNote(NotesState *state) {
  Note *note;
  if (state->Count == MAX_NOTES) {
    MessageBoxA(GetParent(state->List), "There is no room for another note.", NOTES_TITLE, MB_OK | MB_ICONWARNING);
    return;
  }
  /* Must come before ShowNote, while Current still names the note whose text is in the control. */
  KeepText(state);
  note = &state->Notes[state->Count];
  memset(note, 0, sizeof *note);
  note->Text = CopyText("New note\r\n");
  note->Changed = time(NULL);
  note->Modified = TRUE;
  TitleOf(note->Text, note->Title);
  /* The old Count is the new note's index, and the increment brings the note into the range that
     FillList walks. */
  ShowNote(state, state->Count++);
  FillList(state);
  SetFocus(state->Edit);
}

static void DeleteNote(NotesState *state) {
  int i = state->Current;
  if (i < 0) return;
  if (MessageBoxA(GetParent(state->List), "Delete this note?", NOTES_TITLE, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  free(state->Notes[i].Text);
  /* Closes the gap, moving the Text pointers along with their notes: with 5 notes and i = 1, three
     move down. */
  memmove(&state->Notes[i], &state->Notes[i + 1], (size_t)(state->Count - i - 1) * sizeof(Note));
  --state->Count;
  /* Shows the note that moved into the gap, or the one before when the last was deleted: of 3
     notes, deleting index 2 shows 1. Deleting the only note gives -1. */
  ShowNote(state, state->Count > 0 ? (i < state->Count ? i : i - 1) : -1);
  FillList(state);
}

static void Layout(NotesState *state, int width, int height) {
  MoveWindow(state->List, MARGIN, MARGIN, LIST_WIDTH, height - 2 * MARGIN, TRUE);
  /* The three margins lie left of the list, between the controls and at the right edge. At width
     640 the edit control starts at 208 and is 428 wide, ending at 636. */
  MoveWindow(state->Edit, LIST_WIDTH + 2 * MARGIN, MARGIN, width - LIST_WIDTH - 3 * MARGIN, height - 2 * MARGIN, TRUE);
}

/* The text after each tab is only display; the keys work through the accelerator table in WinMain.
   The window owns the menu once created with it and destroys it. */
static HMENU MakeMenu(void) {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, ID_NEW, "&New note\tCtrl+N");
  AppendMenuA(file, MF_STRING, ID_DELETE, "&Delete note");
  AppendMenuA(file, MF_STRING, ID_SAVE, "&Save\tCtrl+S");
  AppendMenuA(file, MF_SEPARATOR, 0, NULL);
  AppendMenuA(file, MF_STRING, ID_QUIT, "&Quit");
  AppendMenuA(bar, MF_POPUP, (UINT_PTR)file, "&File");
  return bar;
}

static BOOL Save(NotesState *state, HWND window) {
  int i;
  KeepText(state);
  if (!SaveNotes(state)) {
    Fail(window, "Saving the notes");
    return FALSE;
  }
  /* Marks are cleared only after the file is written, so a failed save leaves the notes marked as
     changed. */
  for (i = 0; i < state->Count; ++i) state->Notes[i].Modified = FALSE;
  FillList(state);
  return TRUE;
}

static LRESULT CALLBACK NotesProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  NotesState *state = &State;
  switch (message) {
    /* Runs inside CreateWindowExA, so WinMain must have set State.Path and State.Current before it
       creates the window. */
    case WM_CREATE:
      state->List = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", NULL, WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY,
                                    0, 0, 0, 0, window, (HMENU)ID_LIST, GetModuleHandleA(NULL), NULL);
      state->Edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", NULL,
                                    WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
                                    0, 0, 0, 0, window, (HMENU)ID_EDIT, GetModuleHandleA(NULL), NULL);
      /* Returning -1 makes CreateWindowExA give NULL, which WinMain reports. */
      if (!state->List || !state->Edit) return -1;
      state->Font = (HFONT)GetStockObject(DEFAULT_GUI_FONT);
      SendMessageA(state->List, WM_SETFONT, (WPARAM)state->Font, FALSE);
      SendMessageA(state->Edit, WM_SETFONT, (WPARAM)state->Font, FALSE);
      LoadNotes(state);
      FillList(state);
      ShowNote(state, state->Count > 0 ? 0 : -1);
      return 0;
    case WM_SIZE:
      Layout(state, LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case ID_LIST:
          if (HIWORD(wParam) == LBN_SELCHANGE) {
            /* The list box already has the new row while Current is still the old note, so
               KeepText stores the typing in the right place before ShowNote switches. */
            int chosen = (int)SendMessageA(state->List, LB_GETCURSEL, 0, 0);
            KeepText(state);
            ShowNote(state, chosen == LB_ERR ? -1 : chosen);
            FillList(state);
          }
          return 0;
        case ID_NEW: NewNote(state); return 0;
        case ID_DELETE: DeleteNote(state); return 0;
        case ID_SAVE: Save(state, window); return 0;
        /* Goes through WM_CLOSE so that quitting from the menu asks about changed notes too. */
        case ID_QUIT: SendMessageA(window, WM_CLOSE, 0, 0); return 0;
      }
      break;
    case WM_CLOSE: {
      int i, modified = 0;
      KeepText(state);
      for (i = 0; i < state->Count; ++i) modified += state->Notes[i].Modified != FALSE;
      if (modified) {
        int answer = MessageBoxA(window, "Save the changed notes?", NOTES_TITLE, MB_YESNOCANCEL | MB_ICONQUESTION);
        /* Returning without DestroyWindow keeps the program open, after Cancel and also after a
           failed save, so the changes are not lost. No goes on to close. */
        if (answer == IDCANCEL || (answer == IDYES && !Save(state, window))) return 0;
      }
      DestroyWindow(window);
      return 0;
    }
    case WM_DESTROY: {
      int i;
      for (i = 0; i < state->Count; ++i) free(state->Notes[i].Text);
      state->Count = 0;
      PostQuitMessage(0);
      return 0;
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  WNDCLASSEXA windowClass;
  ACCEL keys[2];
  HACCEL accelerators;
  HWND window;
  MSG message;
  INITCOMMONCONTROLSEX controls;
  (void)previous;
  (void)commandLine;
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_STANDARD_CLASSES;
  InitCommonControlsEx(&controls);
  memset(&State, 0, sizeof State);
  /* The zero left by memset would mean the first note. */
  State.Current = -1;
  ProgramPath(State.Path, "Notes.txt");
  memset(&windowClass, 0, sizeof windowClass);
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = NotesProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(NULL, IDC_ARROW);
  windowClass.hIcon = LoadIcon(NULL, IDI_APPLICATION);
  windowClass.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = NOTES_CLASS;
  if (!RegisterClassExA(&windowClass)) {
    Fail(NULL, "Registering the window class");
    return 1;
  }
  window = CreateWindowExA(0, NOTES_CLASS, NOTES_TITLE, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 640, 480,
                           NULL, MakeMenu(), instance, NULL);
  if (!window) {
    Fail(NULL, "Creating the window");
    return 1;
  }
  keys[0].fVirt = FCONTROL | FVIRTKEY;
  keys[0].key = 'N';
  keys[0].cmd = ID_NEW;
  keys[1].fVirt = FCONTROL | FVIRTKEY;
  keys[1].key = 'S';
  keys[1].cmd = ID_SAVE;
  accelerators = CreateAcceleratorTableA(keys, 2);
  ShowWindow(window, show);
  UpdateWindow(window);
  /* GetMessageA returns 0 for WM_QUIT and -1 for an error; both end the loop. */
  while (GetMessageA(&message, NULL, 0, 0) > 0) {
    /* A key that was turned into WM_COMMAND is not dispatched as well, or the edit control would
       also receive it. */
    if (!TranslateAcceleratorA(window, accelerators, &message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  DestroyAcceleratorTable(accelerators);
  return (int)message.wParam;
}
