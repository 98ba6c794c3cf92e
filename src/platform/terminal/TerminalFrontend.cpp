// The terminal front-end (ncursesw); filled in with the terminal work.
