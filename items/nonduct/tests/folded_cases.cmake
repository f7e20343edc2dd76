# The trapezoidal duct (1278), the folded tray (1366) and the oval mitred elbow (1305) through itemrun,
# metric and imperial, each valid build checked by check_folded_shapes.py against closed forms worked out
# there (ezdxf audits, closed model faces, the parts' areas and sizes, the developed sides against the
# model's or their lengths in space, fold lines and holes), refusals by the letter they name; every case's
# item file is read back byte-identical. The harness gives the job item a material 0.6 thick (0.024 in
# inches).
function(folded_cases)
    itemrun_table(nonduct ${NONDUCT_TESTS}/check_folded_shapes.py shape ${ARGN})
endfunction()

# The trapezoid: defaults (A 600, B 500, C 400, Dv 50, Ev 50, G 100, L 600); ONorm form 15 without the
# vertical sides (four sides, the strip's area the ONorm value); vertical slopes (G 0, C = A); one strip per
# side; no length refused.
folded_cases(
    "trapezoid|-|1278 1|trapezoid 600 500 400 50 50 100 600 0"
    "trapezoid_imperial|-|1278 1 0=24 1=20 2=16 3=2 4=2 5=4 6=24 --imperial|trapezoid 24 20 16 2 2 4 24 0"
    "trapezoid_onorm|-|1278 415 3=0 4=0|trapezoid 600 500 400 0 0 100 600 0"
    "trapezoid_onorm_imperial|-|1278 415 0=24 1=20 2=16 3=0 4=0 5=4 6=24 --imperial|trapezoid 24 20 16 0 0 4 24 0"
    "trapezoid_upright|-|1278 1 2=600 5=0 3=80|trapezoid 600 500 600 80 50 0 600 0"
    "trapezoid_leaning_out|-|1278 1 5=300|trapezoid 600 500 400 50 50 300 600 0"
    "trapezoid_per_side|-|1278 1 4=0 o:0=1|trapezoid 600 500 400 50 0 100 600 1"
    "trapezoid_per_side_imperial|-|1278 415 0=24 1=20 2=16 3=2 4=2 5=4 6=24 o:0=1 --imperial|trapezoid 24 20 16 2 2 4 24 1"
    "trapezoid_no_length|refused G|1278 1 6=0"
    "trapezoid_no_length_imperial|refused G|1278 415 6=0 --imperial"
    "trapezoid_narrow_base|refused A|1278 1 0=24")

# The tray: defaults (1000 x 500, walls 50, flanges 25, wall rows of 3 and 6 holes, both ends mitred);
# imperial with Em 4; no walls and no flanges (the base grown back to its full size, no holes); no walls
# with flanges folded from the base; side 2 without a flange and the fold lines marked; square corners
# with every row that fits; a base side of 0 and a pitch of 0 refused.
folded_cases(
    "folded_tray|-|1366 1|tray 1000 500 50 25 25 25 25 0.6 1 1 0 18"
    "folded_tray_imperial|-|1366 1 0=40 1=20 2=2 3=1 4=1 5=1 6=1 7=3 8=3 9=3 10=3 11=0.375 12=6 o:7=4 --imperial|tray 40 20 2 1 1 1 1 0.024 1 1 0 18"
    "folded_tray_flat|-|1366 1 2=0 3=0 4=0 5=0 6=0 o:3=0 o:4=0 o:5=0 o:6=0|tray 1000 500 0 0 0 0 0 0.6 1 1 0 0"
    "folded_tray_flat_flanges|-|1366 1 2=0 o:3=0 o:4=0 o:5=0 o:6=0 o:2=0|tray 1000 500 0 25 25 25 25 0.6 1 1 1 0"
    "folded_tray_open_side_marked|-|1366 1 4=0 o:2=0|tray 1000 500 50 25 0 25 25 0.6 1 1 1 18"
    "folded_tray_open_side_marked_imperial|-|1366 1 0=40 1=20 2=2 3=1 4=0 5=1 6=1 7=3 8=3 9=3 10=3 11=0.375 12=6 o:7=4 o:2=0 --imperial|tray 40 20 2 1 0 1 1 0.024 1 1 1 18"
    "folded_tray_square_every_row|-|1366 1 o:0=1 o:1=1 o:3=7 o:4=7 o:5=7 o:6=7|tray 1000 500 50 25 25 25 25 0.6 0 0 0 54"
    "folded_tray_no_length|refused A|1366 1 0=0"
    "folded_tray_no_width_imperial|refused B|1366 1 1=0 --imperial"
    "folded_tray_no_pitch|refused M|1366 1 12=0")

# The oval mitred elbow: defaults (W 250, D 150, T 50, E1 50, E2 150, X1 50, X2 50; 48 segments without a
# diameter table); no heel cut (no heel piece); the cut through the whole half-round (T = R: the heel wraps
# straight across, the heel piece over the whole half-round); imperial; T above R, D = W and a width below
# 0.2 unit scales refused, a width of 0.2 unit scales refused only for its depth.
folded_cases(
    "oval_elbow|-|1305 1|elbow 250 150 50 50 150 50 50 48"
    "oval_elbow_imperial|-|1305 1 0=10 1=6 2=2 3=2 4=6 5=2 6=2 --imperial|elbow 10 6 2 2 6 2 2 48"
    "oval_elbow_no_cut|-|1305 1 2=0|elbow 250 150 0 50 150 50 50 48"
    "oval_elbow_cut_through|-|1305 1 2=75|elbow 250 150 75 50 150 50 50 48"
    "oval_elbow_cut_through_imperial|-|1305 1 0=10 1=6 2=3 3=2 4=6 5=0 6=0 --imperial|elbow 10 6 3 2 6 0 0 48"
    "oval_elbow_cut_too_deep|refused C|1305 1 2=75.1"
    "oval_elbow_round|refused B|1305 1 1=250"
    "oval_elbow_least_width|refused B|1305 1 0=5 1=5 2=0"
    "oval_elbow_below_least_width|refused A|1305 1 0=4.99 1=5 2=0")
