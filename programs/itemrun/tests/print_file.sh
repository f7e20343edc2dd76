# Sourced by the per-case readers: prints a file with the shell's own read, since starting cat for each of
# some 1,400 tests costs more than the rest of those tests together.
print_file() {
    while IFS= read -r print_line || [ -n "$print_line" ]; do
        printf '%s\n' "$print_line"
    done <"$1"
}
