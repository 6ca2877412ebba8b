vv>v+^^+<vv>vv>>>>>>>>>>>>>>^+vv+vv>__^^>><__^>>>>>>vvvvvvvv_vvvvvvvv<<<<<vv>__<vv<<<<<vvvvv_<<<<<<<<^^^><_vvvv<vvvvvvv<<<<<<<<<<<<<<<<+>>>>>+^<v+^^^^^^^^^^^^
