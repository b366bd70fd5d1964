"""The benchmarks behind scripts/bench, one module a section:

  convert, applyall, export, startup, editor, large, fonts, utf8   each with bench(runs, inputs,
                                                                   rows, growth), adding rows
  common    paths, installing the peers, building, the Persian input, running and timing
            processes, the rows and the table
  x11       the private Xvfb server and the editor window driven through XTest and DAMAGE
  budgets   reads budgets.json, which holds every figure a row is judged against
  main      the command line
"""
